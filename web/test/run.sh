#!/usr/bin/env bash
# The browser test of the web build (web/test/browser_test.js), when there is
# one: ./web.sh --build makes the page and installs the test's driver.
#   web/test/run.sh SITE_DIR DRIVER_DIR OUT_DIR
set -u
site="$1"; driver="$2"; out="$3"
if [ ! -f "$site/halvick.wasm" ]; then
  echo "no web build in $site (./web.sh --build makes one); skipped"
  exit 77
fi
[ -d "$driver/node_modules/playwright-core" ] || { echo "FAIL: the driver is missing in $driver: run ./web.sh --build"; exit 1; }
command -v "${HALVICK_CHROMIUM:-chromium}" >/dev/null || { echo "FAIL: chromium is not installed: run ./web.sh --build"; exit 1; }
NODE_PATH="$driver/node_modules" exec node "$(dirname "$0")/browser_test.js" "$site" "$out"
