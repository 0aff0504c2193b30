#!/usr/bin/env bash
# Builds the Debian package from a configured and built release folder and
# treats it as a school's technician would: lintian, apt-get install, the two
# commands and their manual pages, the file type a file manager sees, then
# apt-get remove, after which no file of the package may be left.
#
#   check-deb.sh <build folder> <sample program file>
#
# Needs root or sudo. Touches no other package: the removal is first
# simulated and must remove kerumina alone.
set -euo pipefail
build=$(cd "$1" && pwd) sample=$2
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
work=$(mktemp -d)
installed=""

cleanup() {
    local rc=$?
    # A check that failed halfway takes the package away again.
    if [ -n "$installed" ] && dpkg-query -W -f='${Status}' kerumina 2>/dev/null | grep -q "ok installed"; then
        $sudo apt-get remove -y -qq kerumina >/dev/null 2>&1 || true
    fi
    rm -rf "$work"
    exit "$rc"
}
trap cleanup EXIT
fail() { echo "check-deb: $*" >&2; exit 1; }

echo "== cpack"
rm -f "$build"/kerumina_*.deb
(cd "$build" && cpack -G DEB >"$work/cpack.log" 2>&1) || { cat "$work/cpack.log" >&2; fail "cpack failed"; }
debs=("$build"/kerumina_*_amd64.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || fail "no single kerumina_*_amd64.deb in $build"
deb=${debs[0]}
dpkg-deb -c "$deb" >"$work/contents"
version=$(dpkg-deb -f "$deb" Version)
echo "$(basename "$deb"): $(stat -c %s "$deb") bytes, Installed-Size $(dpkg-deb -f "$deb" Installed-Size) KiB"
echo "Depends: $(dpkg-deb -f "$deb" Depends)"
echo "Recommends: $(dpkg-deb -f "$deb" Recommends)"
# No maintainer scripts of our own: only the package's file list and sums.
extra=$(dpkg-deb --ctrl-tarfile "$deb" | tar -t | grep -Ev '^\./$|^\./(control|md5sums)$' || true)
[ -z "$extra" ] || fail "the package carries control files beyond control and md5sums: $extra"

echo "== lintian"
# Errors fail the check; warnings and notes are shown.
lintian --fail-on error --display-info "$deb" | tee "$work/lintian.log" || fail "lintian found errors"

# Some minimal images tell dpkg to leave out the manual pages.
man_excluded=""
if grep -hs '^path-exclude' /etc/dpkg/dpkg.cfg.d/* | grep -q '/usr/share/man'; then
    man_excluded=$(grep -ls '^path-exclude.*/usr/share/man' /etc/dpkg/dpkg.cfg.d/* | tr '\n' ' ')
fi

echo "== apt-get install"
$sudo apt-get install -y -qq "$deb" >"$work/install.log" 2>&1 || { cat "$work/install.log" >&2; fail "apt-get install failed"; }
installed=yes
dpkg -L kerumina | sort >"$work/files"

[ "$(kerumina --version)" = "kerumina $version" ] || fail "kerumina --version says '$(kerumina --version)', the package is $version"
[ "$(kerumina-cli --version)" = "kerumina-cli $version" ] || fail "kerumina-cli --version says '$(kerumina-cli --version)'"
for page in kerumina kerumina-cli; do
    grep -q "/usr/share/man/man1/$page.1.gz$" "$work/contents" || fail "the package has no manual page for $page"
    if [ -n "$man_excluded" ]; then
        echo "NOT CHECKED: man -w $page: dpkg leaves out /usr/share/man on this machine ($man_excluded)"
    else
        [ "$(man -w "$page")" = "/usr/share/man/man1/$page.1.gz" ] || fail "man -w $page says '$(man -w "$page" 2>&1)'"
    fi
done
echo "versions and manual pages: ok"

# The installed type, asked of the system's own databases as a file manager
# asks: the package's triggers compiled them. No user folder takes part.
type_of() {
    env -u XDG_DATA_HOME HOME="$work/home" XDG_DATA_DIRS=/usr/share \
        gio info -a standard::content-type "$1" | sed -n 's/^ *standard::content-type: //p'
}
mkdir -p "$work/home"
cp "$sample" "$work/a-program"
[ "$(type_of "$work/a-program")" = application/x-kerumina-program ] ||
    fail "a program file without a suffix is '$(type_of "$work/a-program")'"
default=$(env HOME="$work/home" XDG_DATA_DIRS=/usr/share gio mime application/x-kerumina-program)
grep -q "Default application for .*: kerumina.desktop" <<<"$default" || fail "no default application: $default"
grep -q '^Exec="/usr/bin/kerumina" %f$' /usr/share/applications/kerumina.desktop ||
    fail "the desktop entry starts '$(grep ^Exec= /usr/share/applications/kerumina.desktop)'"
echo "file type and desktop entry: ok"

echo "== apt-get remove"
# Only kerumina goes; anything more would take a package the machine needs.
others=$(apt-get -s remove kerumina | grep '^Remv ' | grep -v '^Remv kerumina ' || true)
[ -z "$others" ] || fail "removing kerumina would also remove: $others"
$sudo apt-get remove -y -qq kerumina >"$work/remove.log" 2>&1 || { cat "$work/remove.log" >&2; fail "apt-get remove failed"; }
installed=""
left=""
while read -r f; do
    [ -e "$f" ] && [ ! -d "$f" ] && left+="$f "
done <"$work/files"
[ -z "$left" ] || fail "files left after removal: $left"
# The triggers also take the type out of the compiled database again.
[ "$(type_of "$work/a-program")" != application/x-kerumina-program ] || fail "the type outlives the package"
echo "removed, $(grep -c . "$work/files") paths checked: nothing left"
