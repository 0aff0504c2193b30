#!/bin/bash
# Time to the first paint with 10,000 junk files in the recovery folder
# (5,000 damaged copies of the editor's own names, 5,000 foreign files),
# against an empty folder; offscreen, five runs each, the folder filled
# again before each run (the damaged copies are deleted by each start).
# Usage: bench/recovery_start.sh [build-dir]
set -eu
build=${1:-build/release}
exe=$build/bench/recovery_start
[ -x "$exe" ] || cmake --build "$build" --target recovery_start >/dev/null
# A screen that holds the window at its design size (the offscreen
# platform's own is 800 x 600, where the window would open zoomed down).
export QT_QPA_PLATFORM="offscreen:configfile=$(cd "$(dirname "$0")/.." && pwd)/tests/ui/screens/1280x1024.json"
XDG_DATA_HOME=$(mktemp -d)
export XDG_DATA_HOME
trap 'rm -rf "$XDG_DATA_HOME"' EXIT
folder=$XDG_DATA_HOME/kerumina/recovery

fill() {
  rm -rf "$folder"; mkdir -p "$folder"; chmod 700 "$folder"
  [ "$1" = junk ] || return 0
  python3 - "$folder" <<'PY'
import os, sys
folder = sys.argv[1]
for i in range(5000):
    with open(os.path.join(folder, f"00000000-0000-4000-8000-{i:012d}.dat"), "wb") as f:
        f.write(b"junk")
    with open(os.path.join(folder, f"junk{i}"), "wb") as f:
        f.write(b"junk")
PY
}

for what in empty junk; do
  for _ in 1 2 3 4 5; do
    fill $what
    "$exe" 2>/dev/null | sed "s/^/$what: /"
  done
  echo "  files left in the folder after the last run: $(ls "$folder" | wc -l)"
done
