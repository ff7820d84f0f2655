# Sourced by the scripted tests of the programs: leak reports off (the
# programs are stopped on purpose, by a signal or an error exit), fail(), and
# a fresh scratch folder.
export ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0"

fail() { echo "FAIL: $*"; exit 1; }

# fresh_scratch DIR [SUB...]: DIR emptied, made again with the SUB folders in it.
fresh_scratch() {
  local dir="$1"; shift
  rm -rf "$dir"
  mkdir -p "$dir"
  local sub
  for sub in "$@"; do mkdir -p "$dir/$sub"; done
}
