#!/usr/bin/env bash
# Runs a picture-probing program in a virtual X server. Skipped (exit 77)
# where there is no Xvfb.
set -u
command -v xvfb-run >/dev/null 2>&1 || { echo "no xvfb-run: skipped"; exit 77; }
# Graphics drivers keep allocations to the end of the process; they are not ours.
ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0" exec xvfb-run -a -s "-screen 0 1280x1024x24" "$@"
