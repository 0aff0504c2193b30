#!/bin/bash
# Start-up of the editor's main window against a minimal Qt Widgets window
# with a menu and one Japanese caption, in Qt's default face and once more in
# the editor's own face; all offscreen, to the first paint, in one run.
# Wall time (hyperfine), instructions (callgrind, steady on a busy machine;
# with the share spent searching fonts) and peak memory.
# Usage: bench/startup.sh [build-dir [baseline-build-dir]]
#   (a Release build gives the figures that count). With a baseline build (an
#   earlier commit built elsewhere), its editor is measured in the same run as
#   "before", so a change's figures come from one run on one machine state.
# RUNS=n sets hyperfine's runs; CALLGRIND=0 leaves the instruction counts out.
set -eu
build=${1:-build/release}
baseline=${2:-}
editor=$build/bench/startup_main
minimal=$build/bench/startup_minimal
# Built here when missing: ./run.sh builds only the editor and the CLI.
build_if_missing() {
  local dir=$1; shift
  for target in "$@"; do
    [ -x "$dir/bench/$target" ] && continue
    [ -f "$dir/build.ninja" ] || { echo "no build in $dir: run ./run.sh or cmake --preset release" >&2; exit 1; }
    cmake --build "$dir" --target "$target" >/dev/null
  done
}
build_if_missing "$build" startup_main startup_minimal
if [ -n "$baseline" ]; then build_if_missing "$baseline" startup_main; fi
names="minimal minimal-face editor"
commands=(-n minimal "$minimal" -n minimal-face "$minimal --editor-face" -n editor "$editor")
if [ -n "$baseline" ]; then
  names="$names before"
  commands+=(-n before "$baseline/bench/startup_main")
fi
# A screen that holds the window at its design size (the offscreen
# platform's own is 800 x 600, where the window would open zoomed down).
export QT_QPA_PLATFORM="offscreen:configfile=$(cd "$(dirname "$0")/.." && pwd)/tests/ui/screens/1280x1024.json"
# A data folder of its own: no recovery file of a real session is offered.
XDG_DATA_HOME=$(mktemp -d)
export XDG_DATA_HOME
trap 'rm -rf "$XDG_DATA_HOME"' EXIT
results=$XDG_DATA_HOME/results

# No shell in between (-N): its start-up would be noise on every run.
hyperfine -N --warmup 5 --runs "${RUNS:-30}" --export-json "$results.json" "${commands[@]}"

peak_kb() { /usr/bin/time -v "$@" 2>&1 >/dev/null | awk -F: '/Maximum resident set size/ {gsub(/ /, "", $2); print $2}'; }
best_peak() {  # the lowest of five runs, so a stray page-in does not count
  local best=
  for _ in 1 2 3 4 5; do
    local kb; kb=$(peak_kb "$@")
    if [ -z "$best" ] || [ "$kb" -lt "$best" ]; then best=$kb; fi
  done
  echo "$best"
}
# "<all instructions> <instructions inside QFontDatabasePrivate::findFont>"
instructions() {
  local out=$results.$1.callgrind; shift
  valgrind --tool=callgrind --callgrind-out-file="$out" "$@" >/dev/null 2>&1
  local total find
  total=$(awk '/^(summary|totals):/ {print $2; exit}' "$out")
  find=$(callgrind_annotate --inclusive=yes "$out" 2>/dev/null |
    awk '/QFontDatabasePrivate::findFont\(/ {gsub(/,/, "", $1); print $1; exit}')
  echo "$total ${find:-0}"
}
{
  echo "peak minimal $(best_peak "$minimal")"
  echo "peak minimal-face $(best_peak "$minimal" --editor-face)"
  echo "peak editor $(best_peak "$editor")"
  if [ -n "$baseline" ]; then echo "peak before $(best_peak "$baseline/bench/startup_main")"; fi
  if [ "${CALLGRIND:-1}" != 0 ]; then
    echo "ir minimal $(instructions minimal "$minimal")"
    echo "ir minimal-face $(instructions minimal-face "$minimal" --editor-face)"
    echo "ir editor $(instructions editor "$editor")"
    if [ -n "$baseline" ]; then echo "ir before $(instructions before "$baseline/bench/startup_main")"; fi
  fi
} >"$results.txt"

python3 - "$results.json" "$results.txt" $names <<'PY'
import json, sys
runs = {r["command"]: r for r in json.load(open(sys.argv[1]))["results"]}
figures = {}
for line in open(sys.argv[2]):
    kind, name, *values = line.split()
    figures[kind, name] = [int(v) for v in values]
names = sys.argv[3:]
yardsticks = names[:2]
measured = [n for n in ("editor", "before") if n in names]
print("start-up to first paint (hyperfine, mean ± σ, median)")
for n in names:
    r = runs[n]
    print(f"  {n:13} {r['mean']*1000:7.1f} ± {r['stddev']*1000:5.1f} ms   median {r['median']*1000:7.1f} ms")
for m in measured:
    for n in yardsticks:
        print(f"  {m:6} / {n:13} {runs[m]['mean']/runs[n]['mean']:.2f} (median {runs[m]['median']/runs[n]['median']:.2f}; target <= 1.3)")
if ("ir", "editor") in figures:
    print("instructions to first paint (callgrind), of which in QFontDatabasePrivate::findFont")
    for n in names:
        total, find = figures["ir", n]
        print(f"  {n:13} {total/1e6:7.1f} M   findFont {find/1e6:6.1f} M")
    for m in measured:
        for n in yardsticks:
            print(f"  {m:6} / {n:13} {figures['ir', m][0] / figures['ir', n][0]:.2f} (target <= 1.3)")
print("peak RSS (lowest of five runs)")
for n in names:
    print(f"  {n:13} {figures['peak', n][0]/1024:7.1f} MiB")
for m in measured:
    for n in yardsticks:
        print(f"  {m:6} / {n:13} {figures['peak', m][0] / figures['peak', n][0]:.2f} (target <= 1.5)")
PY
