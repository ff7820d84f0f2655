#!/usr/bin/env bash
# Builds everything with AddressSanitizer and UndefinedBehaviorSanitizer and
# runs every test.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/setup.sh
halvick_setup
cmake -S . -B build/test -DCMAKE_BUILD_TYPE=Debug -DHALVICK_SANITIZE=ON -DHALVICK_BENCH=OFF >/dev/null
cmake --build build/test -j "$(halvick_jobs)"
cd build/test
ctest --output-on-failure -j "$(halvick_jobs)" --timeout 300
