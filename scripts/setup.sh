#!/usr/bin/env bash
# Installs the Debian packages the build needs (as root), or prints the one
# apt-get line to run. Sourced by play.sh and test.sh.
set -euo pipefail

HALVICK_PACKAGES=(
  build-essential cmake pkg-config
  libsdl2-dev libsdl2-mixer-dev libsdl2-ttf-dev
  libgles-dev libegl-dev libgl1-mesa-dri
  libglm-dev nlohmann-json3-dev libssl-dev
  libcurl4-openssl-dev
  libpng-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  clang-14 libclang-rt-14-dev
  lld
  fonts-dejavu-core xvfb xauth
)

halvick_missing_packages() {
  local missing=()
  for p in "${HALVICK_PACKAGES[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
      missing+=("$p")
    fi
  done
  echo "${missing[@]:-}"
}

halvick_setup() {
  local missing
  missing=$(halvick_missing_packages)
  [ -z "$missing" ] && return 0
  if [ "$(id -u)" -eq 0 ]; then
    echo "halvick: installing $missing"
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq
    # shellcheck disable=SC2086
    apt-get install -y -qq --no-install-recommends $missing
  else
    echo "halvick: missing packages; run:"
    echo "  sudo apt-get install -y --no-install-recommends $missing"
    exit 1
  fi
}

# One job per core, as far as memory allows: a compile of the test build's
# batches or a test under the sanitizers takes up to about 2 GB.
halvick_jobs() {
  local cores available_kb by_memory
  cores=$(nproc 2>/dev/null || echo 2)
  available_kb=$(awk '/^MemAvailable:/ {print $2}' /proc/meminfo 2>/dev/null || true)
  by_memory=$(( ${available_kb:-0} / (2048 * 1024) ))
  if [ "$by_memory" -lt 1 ]; then by_memory=1; fi
  if [ -z "$available_kb" ] || [ "$by_memory" -gt "$cores" ]; then by_memory=$cores; fi
  echo "$by_memory"
}
