#!/usr/bin/env bash
# Builds one libFuzzer target with clang and runs it for a short while.
#   run_fuzz.sh TARGET SOURCE_ROOT WORK_DIR SECONDS [SOURCE...]
# TARGET names tests/fuzz/TARGET_fuzz.cpp and the seed folder
# tests/fuzz/seeds/TARGET (text files); SOURCE are the few files of the code
# under test, relative to SOURCE_ROOT. Everything built or found goes under
# WORK_DIR, objects in the folder beside it (shared by every target).
# Exits 77 (skipped) when the compiler is missing.
set -euo pipefail

skip=77
if [ $# -lt 4 ]; then
  echo "usage: $0 TARGET SOURCE_ROOT WORK_DIR SECONDS [SOURCE...]" >&2
  exit 2
fi
# HALVICK_FUZZ_LONG_SECONDS replaces SECONDS and HALVICK_FUZZ_FLAGS adds
# libFuzzer flags, for the long run (see README.md).
target=$1 root=$2 work=$3 seconds=${HALVICK_FUZZ_LONG_SECONDS:-$4}
shift 4

cxx=${HALVICK_FUZZ_CXX:-clang++-14}
if ! command -v "$cxx" >/dev/null 2>&1; then
  echo "fuzz $target: skipped, $cxx not found (install clang-14 and libclang-rt-14-dev)"
  exit $skip
fi

sources=("$root/tests/fuzz/${target}_fuzz.cpp")
for s in "$@"; do sources+=("$root/$s"); done
mkdir -p "$work/corpus"
binary="$work/${target}_fuzz"
# Objects are shared by every target (same flags), in the folder beside the
# targets' own; a lock keeps two targets from building the same one at once.
objects_dir="$(dirname "$work")/objects"
mkdir -p "$objects_dir"

# True when the object is older than its source or a header it includes.
stale_object() {
  local obj=$1 src=$2
  [ -f "$obj" ] && [ -f "${obj%.o}.d" ] || return 0
  [ "$src" -nt "$obj" ] && return 0
  local dep
  for dep in $(sed -e 's/^[^:]*://' -e 's/\\$//' "${obj%.o}.d"); do
    if [ ! -e "$dep" ] || [ "$dep" -nt "$obj" ]; then return 0; fi
  done
  return 1
}

objects=()
relink=0
[ -x "$binary" ] || relink=1
for s in "${sources[@]}"; do
  rel=${s#"$root/"}
  obj="$objects_dir/${rel//\//_}"
  obj="${obj%.*}.o"
  objects+=("$obj")
  (
    flock 9
    if stale_object "$obj" "$s"; then
      echo "fuzz $target: building $rel with $cxx"
      "$cxx" -std=c++20 -g -O1 -fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined \
        -I"$root" -MMD -MF "${obj%.o}.d" -c "$s" -o "$obj"
    fi
  ) 9>"$obj.lock"
  [ "$obj" -nt "$binary" ] && relink=1
done
if [ $relink -eq 1 ]; then
  "$cxx" -fsanitize=fuzzer,address,undefined "${objects[@]}" -lcrypto -lcurl -o "$binary"
fi

# New inputs land in the work corpus; the committed seeds are only read.
seeds="$root/tests/fuzz/seeds/$target"
corpora=("$work/corpus")
[ -d "$seeds" ] && corpora+=("$seeds")
echo "fuzz $target: running for ${seconds}s"
exec "$binary" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=8192 ${HALVICK_FUZZ_FLAGS:-} \
  -artifact_prefix="$work/" -print_final_stats=1 "${corpora[@]}"
