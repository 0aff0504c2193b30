#!/usr/bin/env bash
# Builds Kerumina (the editor and kerumina-cli, all that cmake --install
# installs) and starts the editor; arguments go to the editor.
set -euo pipefail
cd "$(dirname "$0")"
tools/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release --target kerumina kerumina-cli >/dev/null
exec build/release/ui/kerumina "$@"
