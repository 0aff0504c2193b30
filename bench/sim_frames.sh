#!/usr/bin/env bash
# Frame intervals of the simulation window while it animates, on Xvfb.
set -euo pipefail
build=${1:-build/release}
cmake --build "$build" --target sim_frames >/dev/null
xvfb-run -a -s "-screen 0 1280x1024x24" "$build/bench/sim_frames" "${2:-5}"
