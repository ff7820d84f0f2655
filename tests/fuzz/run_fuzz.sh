#!/usr/bin/env bash
# Builds one libFuzzer target with clang and runs it for a short while.
#   run_fuzz.sh TARGET SOURCE_ROOT WORK_DIR SECONDS [SOURCE...]
# TARGET names tests/fuzz/TARGET_fuzz.cpp and the seed folder
# tests/fuzz/seeds/TARGET (text files); SOURCE are the few files of the code
# under test, relative to SOURCE_ROOT. Everything built or found goes under
# WORK_DIR. Exits 77 (skipped) when the compiler is missing.
set -euo pipefail

skip=77
if [ $# -lt 4 ]; then
  echo "usage: $0 TARGET SOURCE_ROOT WORK_DIR SECONDS [SOURCE...]" >&2
  exit 2
fi
target=$1 root=$2 work=$3 seconds=$4
shift 4

cxx=${HALVICK_FUZZ_CXX:-clang++-14}
if ! command -v "$cxx" >/dev/null 2>&1; then
  echo "fuzz $target: skipped, $cxx not found (install clang-14 and libclang-rt-14-dev)"
  exit $skip
fi

sources=("$root/tests/fuzz/${target}_fuzz.cpp")
for s in "$@"; do sources+=("$root/$s"); done
mkdir -p "$work/corpus" "$work/deps"
binary="$work/${target}_fuzz"

# Rebuild only when the binary is older than a source or a header it includes.
stale=0
[ -x "$binary" ] || stale=1
if [ $stale -eq 0 ]; then
  for dep in $(cat "$work"/deps/*.d 2>/dev/null | sed -e 's/^[^:]*://' -e 's/\\$//'); do
    if [ ! -e "$dep" ] || [ "$dep" -nt "$binary" ]; then stale=1; break; fi
  done
  for s in "${sources[@]}"; do [ "$s" -nt "$binary" ] && stale=1; done
fi
if [ $stale -eq 1 ]; then
  echo "fuzz $target: building with $cxx"
  rm -f "$work"/deps/*.d
  objects=()
  for s in "${sources[@]}"; do
    obj="$work/deps/$(basename "${s%.*}").o"
    "$cxx" -std=c++20 -g -O1 -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined \
      -I"$root" -MMD -MF "${obj%.o}.d" -c "$s" -o "$obj"
    objects+=("$obj")
  done
  "$cxx" -fsanitize=fuzzer,address,undefined "${objects[@]}" -lcrypto -o "$binary"
fi

# New inputs land in the work corpus; the committed seeds are only read.
seeds="$root/tests/fuzz/seeds/$target"
corpora=("$work/corpus")
[ -d "$seeds" ] && corpora+=("$seeds")
echo "fuzz $target: running for ${seconds}s"
exec "$binary" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=8192 \
  -artifact_prefix="$work/" -print_final_stats=1 "${corpora[@]}"
