#!/usr/bin/env bash
# Times a real transfer of a full program, once offscreen and once on a
# private X server. Usage: bench/transfer_ticks.sh [build dir]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/release}
cmake --build "$build" --target transfer_ticks >/dev/null
bin="$build/bench/transfer_ticks"

echo "== offscreen"
QT_QPA_PLATFORM=offscreen:configfile=$PWD/tests/ui/screens/1280x1024.json "$bin"

echo "== xcb on Xvfb"
if command -v xvfb-run >/dev/null; then
  QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1280x1024x24" "$bin"
else
  echo "xvfb-run not found; skipped"
fi
