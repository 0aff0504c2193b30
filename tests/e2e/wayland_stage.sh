#!/usr/bin/env bash
# The Wayland stage: a headless sway (software rendering), the editor on Qt's
# Wayland platform, driven by wtype and the suite's own pointer client and
# read with grim and the suite's screencopy sampler. sway refuses to run as
# root, so as root the whole stage runs under a throwaway uid that owns its
# runtime folder and its work folder.
#
#   wayland_stage.sh <kerumina> <wl_pointer> <wl_sampler> <X11 start.png> <artefact dir>
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
editor=$1 pointer=$2 sampler=$3 x11_start=$4 artefacts=$5
# Debian's own python: the throwaway uid may not read the caller's.
python=/usr/bin/python3

for tool in sway swaymsg grim wtype; do
    command -v "$tool" >/dev/null || { echo "$tool is missing (tools/install-deps.sh installs it)" >&2; exit 1; }
done
qt_plugins=$(qtpaths6 --query QT_INSTALL_PLUGINS 2>/dev/null || echo /usr/lib/x86_64-linux-gnu/qt6/plugins)
ls "$qt_plugins"/platforms/libqwayland-*.so >/dev/null 2>&1 ||
    { echo "Qt's Wayland platform is missing (qt6-wayland)" >&2; exit 1; }

mkdir -p "$artefacts"
work=$(mktemp -d)
chmod 755 "$work"
sway_pid=""
cleanup() {
    local rc=$?
    [ -n "$sway_pid" ] && kill "$sway_pid" 2>/dev/null && wait "$sway_pid" 2>/dev/null
    rm -rf "$work"
    exit "$rc"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

# Everything the stage runs, copied where the throwaway uid may read it.
mkdir -p "$work/bin" "$work/home" "$work/runtime" "$work/stage"
cp "$editor" "$pointer" "$sampler" "$work/bin/"
cp "$here"/*.py "$here/sway.conf" "$work/stage/"
[ -f "$x11_start" ] && cp "$x11_start" "$work/x11-start.png"
chmod 700 "$work/runtime"
as_stage=()
if [ "$(id -u)" -eq 0 ]; then
    uid=61000
    while getent passwd "$uid" >/dev/null || getent group "$uid" >/dev/null; do uid=$((uid + 1)); done
    chown -R "$uid:$uid" "$work/home" "$work/runtime" "$work/stage"
    as_stage=(setpriv --reuid="$uid" --regid="$uid" --clear-groups)
    echo "== as uid $uid (sway does not run as root)"
fi
stage_env=(env -i PATH=/usr/bin:/bin HOME="$work/home" XDG_RUNTIME_DIR="$work/runtime" LANG=C.UTF-8)

"${as_stage[@]}" "${stage_env[@]}" WLR_BACKENDS=headless WLR_RENDERER=pixman WLR_LIBINPUT_NO_DEVICES=1 \
    sway -c "$work/stage/sway.conf" >"$work/sway.log" 2>&1 &
sway_pid=$!
for _ in $(seq 300); do
    ls "$work/runtime"/sway-ipc.*.sock >/dev/null 2>&1 && [ -S "$work/runtime/wayland-1" ] && break
    kill -0 "$sway_pid" 2>/dev/null || { cat "$work/sway.log" >&2; exit 1; }
    sleep 0.1
done
[ -S "$work/runtime/wayland-1" ] || { cat "$work/sway.log" >&2; echo "sway did not start" >&2; exit 1; }
swaysock=$(ls "$work/runtime"/sway-ipc.*.sock)
echo "== headless sway on wayland-1"

status=0
"${as_stage[@]}" "${stage_env[@]}" WAYLAND_DISPLAY=wayland-1 SWAYSOCK="$swaysock" \
    "$python" "$work/stage/wayland.py" --editor "$work/bin/$(basename "$editor")" \
    --pointer "$work/bin/$(basename "$pointer")" --sampler "$work/bin/$(basename "$sampler")" \
    --x11-start "$work/x11-start.png" --artefacts "$work/stage/artefacts" --work "$work/stage" || status=$?
# The stage's artefacts beside the X11 stage's.
rm -rf "$artefacts/wayland"
cp -r "$work/stage/artefacts" "$artefacts/wayland" 2>/dev/null || true
cp "$work/sway.log" "$artefacts/wayland/" 2>/dev/null || true
exit "$status"
