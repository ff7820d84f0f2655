#!/usr/bin/env bash
# Builds Halvick and starts it. Extra arguments go to the game (see --help).
set -euo pipefail
cd "$(dirname "$0")"
source scripts/setup.sh
halvick_setup
cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release -DHALVICK_SANITIZE=OFF >/dev/null
cmake --build build/release --target halvick -j "$(halvick_jobs)"
exec build/release/app/halvick "$@"
