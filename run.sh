#!/usr/bin/env bash
# Builds Kerumina and starts the editor.
set -euo pipefail
cd "$(dirname "$0")"
tools/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release --target kerumina >/dev/null
exec build/release/ui/kerumina "$@"
