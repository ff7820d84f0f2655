#!/usr/bin/env bash
# Builds the game for the browser into build/web and serves it on 127.0.0.1.
#   ./web.sh            build, then serve on port 8080 (HALVICK_WEB_PORT)
#   ./web.sh --build    build only
# The libraries are built once from Debian's source packages (scripts/web_deps.sh).
set -euo pipefail
cd "$(dirname "$0")"
root=$(pwd)
source scripts/setup.sh
source scripts/web_deps.sh
HALVICK_PACKAGES+=(emscripten dpkg-dev python3)
halvick_setup
emcc --version | head -n 1

# Emscripten's tools need Debian's node modules (node-acorn), also under a node from elsewhere.
export NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}"
jobs=$(halvick_jobs)
halvick_web_deps "$root" "$jobs"
emcmake cmake -S . -B build/web/game -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build/web/game --target halvick -j "$jobs"
mkdir -p build/web/site
cp build/web/game/app/index.html build/web/game/app/halvick.js build/web/game/app/halvick.wasm \
   build/web/game/app/halvick.data build/web/site/
echo "halvick: the page is in build/web/site"

[ "${1:-}" = "--build" ] && exit 0
port="${HALVICK_WEB_PORT:-8080}"
echo "halvick: open http://127.0.0.1:$port/ (Ctrl-C stops the server)"
exec python3 -m http.server "$port" --bind 127.0.0.1 --directory build/web/site
