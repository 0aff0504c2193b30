#!/bin/bash
# Start-up time and peak memory of the editor's main window against a minimal
# Qt Widgets window, both offscreen, side by side in one run.
# Usage: bench/startup.sh [build-dir]   (a Release build gives the figures that count)
set -eu
build=${1:-build/release}
editor=$build/bench/startup_main
minimal=$build/bench/startup_minimal
# Built here when missing: ./run.sh builds only the editor and the CLI.
if [ ! -x "$editor" ] || [ ! -x "$minimal" ]; then
  [ -f "$build/build.ninja" ] || { echo "no build in $build: run ./run.sh or cmake --preset release" >&2; exit 1; }
  cmake --build "$build" --target startup_main startup_minimal >/dev/null
fi
export QT_QPA_PLATFORM=offscreen
# A data folder of its own: no recovery file of a real session is offered.
XDG_DATA_HOME=$(mktemp -d)
export XDG_DATA_HOME
trap 'rm -rf "$XDG_DATA_HOME"' EXIT

hyperfine --warmup 3 --runs ${RUNS:-30} --export-json /tmp/kerumina-startup.json \
  -n minimal "$minimal" -n editor "$editor"

peak_kb() { /usr/bin/time -v "$1" 2>&1 >/dev/null | awk -F: '/Maximum resident set size/ {gsub(/ /, "", $2); print $2}'; }
best_peak() {  # the lowest of five runs, so a stray page-in does not count
  local best=
  for _ in 1 2 3 4 5; do
    local kb; kb=$(peak_kb "$1")
    if [ -z "$best" ] || [ "$kb" -lt "$best" ]; then best=$kb; fi
  done
  echo "$best"
}
mem_min=$(best_peak "$minimal")
mem_ed=$(best_peak "$editor")
python3 - "$mem_min" "$mem_ed" <<'PY'
import json, sys
runs = {r["command"]: r for r in json.load(open("/tmp/kerumina-startup.json"))["results"]}
tmin, ted = runs["minimal"]["mean"], runs["editor"]["mean"]
mmin, med = int(sys.argv[1]), int(sys.argv[2])
print(f"start-up  minimal {tmin*1000:7.1f} ms   editor {ted*1000:7.1f} ms   ratio {ted/tmin:.2f} (target <= 1.5)")
print(f"peak RSS  minimal {mmin/1024:7.1f} MiB  editor {med/1024:7.1f} MiB  ratio {med/mmin:.2f} (target <= 1.5)")
PY
