#!/bin/sh
# kerumina-cli in a German session prints every case's listing exactly as its
# golden file: points, not the locale's decimal commas.
# Usage: cli-in-german.sh CLI CASES LOCALES
cli=$1 cases=$2
export LOCPATH=$3 LANG=de_DE.UTF-8 LC_ALL=
if [ "$(locale -k decimal_point 2>/dev/null)" != 'decimal_point=","' ]; then
  echo "de_DE.UTF-8 is not available here: skipped"
  exit 77
fi
status=0
for dir in "$cases"/*/; do
  [ -f "$dir/list.txt" ] || continue
  if ! "$cli" list "$dir/program.dat" | diff -u "$dir/list.txt" -; then
    echo "FAILED: $dir"
    status=1
  fi
done
exit $status
