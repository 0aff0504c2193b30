#!/usr/bin/env bash
# Builds Kerumina (the editor and kerumina-cli, all that cmake --install
# installs) and starts the editor; arguments go to the editor.
# ./run.sh web builds the browser edition into build/web/ and serves it on
# http://127.0.0.1:8740/ instead.
set -euo pipefail
cd "$(dirname "$0")"
tools/install-deps.sh
if [ "${1:-}" = web ]; then
  web/tools/build-site.sh
  echo "Kerumina in the browser: http://127.0.0.1:8740/ (Ctrl+C stops the server)"
  exec python3 -m http.server 8740 --bind 127.0.0.1 --directory build/web
fi
cmake --preset release >/dev/null
cmake --build --preset release --target kerumina kerumina-cli >/dev/null
exec build/release/ui/kerumina "$@"
