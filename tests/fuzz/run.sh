#!/usr/bin/env bash
# Builds the fuzz target with the `fuzz` preset and runs it for about a minute
# on a copy of the seed corpus. Exits non-zero when the fuzzer finds a crash,
# a sanitizer report, a hang or a broken round trip; the input that did it is
# kept under build/fuzz/findings/.
set -euo pipefail
cd "$(dirname "$0")/../.."

seconds="${FUZZ_SECONDS:-60}"
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz --target fuzz_programfile

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cp tests/fuzz/corpus/* "$work/"
findings="build/fuzz/findings"
mkdir -p "$findings"

build/fuzz/tests/fuzz/fuzz_programfile "$work" \
  -max_total_time="$seconds" -max_len=1024 -timeout=10 -rss_limit_mb=2048 \
  -artifact_prefix="$findings/" -print_final_stats=1
