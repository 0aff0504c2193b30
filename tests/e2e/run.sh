#!/usr/bin/env bash
# Runs the end-to-end suite: checks the suite's own receiver, then starts a
# private X server and a window manager, drives the editor through them and
# stops both again, also when a scenario fails or the run is interrupted.
#
#   run.sh <kerumina> <kerumina_e2e_screen> <artefact dir> [<wl_pointer> <wl_sampler>]
#
# Given the two Wayland clients, the Wayland stage follows (wayland_stage.sh).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
editor=$1 screen=$2 artefacts=$3
python=${E2E_PYTHON:-python3}

mkdir -p "$artefacts"
work=$(mktemp -d)
xvfb_pid="" wm_pid=""

cleanup() {
    local rc=$?
    [ -n "$wm_pid" ] && kill "$wm_pid" 2>/dev/null && wait "$wm_pid" 2>/dev/null
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
    rm -rf "$work"
    exit "$rc"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

echo "== the suite's receiver and expected bytes"
(cd "$here" && "$python" -m unittest -q test_offline)

# Xvfb picks a free display itself and writes its number once it accepts clients.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 300); do
    grep -q '[0-9]' "$work/display" 2>/dev/null && break
    kill -0 "$xvfb_pid" 2>/dev/null || { cat "$work/xvfb.log" >&2; exit 1; }
    sleep 0.1
done
grep -q '[0-9]' "$work/display" || { echo "Xvfb did not start" >&2; exit 1; }
export DISPLAY=":$(tr -dc '0-9' <"$work/display")"
unset QT_QPA_PLATFORM WAYLAND_DISPLAY
echo "== X server on $DISPLAY"

# A window manager gives the editor a frame and its dialogs proper focus.
openbox --sm-disable >"$work/openbox.log" 2>&1 &
wm_pid=$!
for _ in $(seq 300); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
    kill -0 "$wm_pid" 2>/dev/null || { cat "$work/openbox.log" >&2; exit 1; }
    sleep 0.1
done
xprop -root _NET_SUPPORTING_WM_CHECK | grep -q 'window id' || { echo "openbox did not start" >&2; exit 1; }

# E2E_ONLY="13" runs that one scenario (one that needs none before it) and nothing else.
"$python" "$here/driver.py" --editor "$editor" --screen "$screen" --artefacts "$artefacts" --work "$work" \
    ${E2E_ONLY:+--only "$E2E_ONLY"}
[ -n "${E2E_ONLY:-}" ] && exit 0

# The tab controls as a screen reader meets them, on a private accessibility bus.
echo "== the tabs on the accessibility bus"
dbus-run-session -- /usr/bin/python3 "$here/reader_tabs.py" --editor "$editor" --work "$work"
echo "== carrying and the value dialog on the accessibility bus"
dbus-run-session -- /usr/bin/python3 "$here/reader_carry.py" --editor "$editor" --work "$work"

if [ $# -ge 5 ]; then
    echo "== the Wayland stage"
    "$here/wayland_stage.sh" "$editor" "$4" "$5" "$artefacts/start.png" "$artefacts"
fi
