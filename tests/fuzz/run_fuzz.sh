#!/usr/bin/env bash
# Runs one libFuzzer target, built by the build step, for a short while.
#   run_fuzz.sh TARGET SOURCE_ROOT WORK_DIR SECONDS
# TARGET names tests/fuzz/TARGET_fuzz.cpp and the seed folder
# tests/fuzz/seeds/TARGET (text files); the target's program and everything
# its run finds are in WORK_DIR.
# Exits 77 (skipped) when the program was not built (no clang).
set -euo pipefail

skip=77
if [ $# -ne 4 ]; then
  echo "usage: $0 TARGET SOURCE_ROOT WORK_DIR SECONDS" >&2
  exit 2
fi
# HALVICK_FUZZ_LONG_SECONDS replaces SECONDS and HALVICK_FUZZ_FLAGS adds
# libFuzzer flags, for the long run (see README.md).
target=$1 root=$2 work=$3 seconds=${HALVICK_FUZZ_LONG_SECONDS:-$4}

binary="$work/${target}_fuzz"
if [ ! -x "$binary" ]; then
  echo "fuzz $target: skipped, $binary not built (install clang-14 and libclang-rt-14-dev, then build again)"
  exit $skip
fi
mkdir -p "$work/corpus"

# New inputs land in the work corpus; the committed seeds are only read.
seeds="$root/tests/fuzz/seeds/$target"
corpora=("$work/corpus")
[ -d "$seeds" ] && corpora+=("$seeds")
echo "fuzz $target: running for ${seconds}s"
exec "$binary" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=8192 ${HALVICK_FUZZ_FLAGS:-} \
  -artifact_prefix="$work/" -print_final_stats=1 "${corpora[@]}"
