#!/usr/bin/env bash
# Builds Kerumina and runs every test: the core and window tests, the same
# tests built with AddressSanitizer and UndefinedBehaviorSanitizer, a short
# fuzz run of the file reader and the end-to-end suite on a private X server
# and a headless Wayland compositor; builds the Debian package, lints it,
# installs it, checks it and removes it again.
set -euo pipefail
cd "$(dirname "$0")"
tools/install-deps.sh

step() { printf '\n== %s\n' "$*"; }

step "release build and tests"
cmake --preset release >/dev/null
cmake --build --preset release
ctest --preset release

step "browser edition: the core's tests under WASI, the site, Playwright on Chromium"
web/tools/build-site.sh
cmake --build --preset wasm
ctest --preset wasm
(cd web && npx --no-install playwright test)

step "Debian package: lintian, install, check, remove"
packaging/check-deb.sh build/release tests/cli/cases/worked-example/program.dat

step "sanitizer build and tests"
cmake --preset asan >/dev/null
cmake --build --preset asan
ctest --preset asan

if [ -x tests/fuzz/run.sh ]; then
  step "fuzz run"
  tests/fuzz/run.sh
fi
