#!/bin/sh
# Builds the German locale, which writes decimal commas, into the folder $1
# for the tests that run with LOCPATH=$1; needs no root and leaves the
# system's locales alone. Where the locale sources are missing it says so,
# and those tests skip.
dir=$1
[ -f "$dir/de_DE.utf8/LC_NUMERIC" ] && exit 0
mkdir -p "$dir"
localedef -i de_DE -f UTF-8 "$dir/de_DE.utf8" >"$dir/localedef.log" 2>&1
if [ ! -f "$dir/de_DE.utf8/LC_NUMERIC" ]; then
  echo "de_DE.UTF-8 cannot be built here (package locales missing?); the locale tests skip"
  cat "$dir/localedef.log"
fi
exit 0
