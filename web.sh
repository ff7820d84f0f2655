#!/usr/bin/env bash
# Builds the game for the browser into build/web and serves it on 127.0.0.1.
#   ./web.sh            build, then serve on 127.0.0.1:8080 (HALVICK_WEB_HOST, HALVICK_WEB_PORT)
#   ./web.sh --build    build only
# The libraries are built once from Debian's source packages (scripts/web_deps.sh).
set -euo pipefail
cd "$(dirname "$0")"
root=$(pwd)
source scripts/setup.sh
source scripts/web_deps.sh
HALVICK_PACKAGES+=(emscripten dpkg-dev python3 chromium)
command -v npm >/dev/null || HALVICK_PACKAGES+=(npm)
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
# The browser test's driver (web/test/package.json), once.
if [ ! -d build/web/driver/node_modules/playwright-core ]; then
  mkdir -p build/web/driver
  cp web/test/package.json build/web/driver/
  (cd build/web/driver && npm install --no-audit --no-fund --silent)
fi

[ "${1:-}" = "--build" ] && exit 0
port="${HALVICK_WEB_PORT:-8080}"
host="${HALVICK_WEB_HOST:-127.0.0.1}"  # 0.0.0.0: reachable from a phone on the same network
echo "halvick: open http://$host:$port/ (Ctrl-C stops the server)"
exec python3 -m http.server "$port" --bind "$host" --directory build/web/site
