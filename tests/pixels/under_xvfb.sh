#!/usr/bin/env bash
# Runs a picture-probing program in a virtual X server. Skipped (exit 77)
# where there is no Xvfb.
set -u
# Graphics drivers keep allocations to the end of the process; they are not ours.
ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0" exec "$(dirname "$0")/../support/with_xvfb.sh" 1280x1024x24 "$@"
