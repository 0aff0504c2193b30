#!/usr/bin/env bash
# Builds the browser edition: kerumina.wasm with the wasm preset (Debian's
# clang), the npm packages from web/package-lock.json (npm ci, only when
# they changed), and the static site in build/web/. Downloads no browser and
# no toolchain.
set -euo pipefail
cd "$(dirname "$0")/../.."
cmake --preset wasm >/dev/null
cmake --build --preset wasm --target kerumina_wasm >/dev/null
export PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1
if [ ! -f web/node_modules/.package-lock.json ] || [ web/package-lock.json -nt web/node_modules/.package-lock.json ]; then
  (cd web && npm ci --no-audit --no-fund --loglevel=error)
fi
node web/tools/build.mjs
