#!/usr/bin/env bash
# Runs the game for a few frames in a virtual X server and checks that it
# wrote a picture. Skipped (exit 77) where there is no Xvfb.
set -u
halvick="$1"
out="$2"
command -v xvfb-run >/dev/null 2>&1 || { echo "no xvfb-run: skipped"; exit 77; }
rm -f "$out"
# Graphics drivers keep allocations to the end of the process; they are not ours.
ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0" xvfb-run -a -s "-screen 0 1280x1024x24" \
  "$halvick" --frames 3 --quality 2 --screenshot "$out" || exit 1
[ -s "$out" ] || { echo "no picture written"; exit 1; }
head -c 8 "$out" | od -An -tx1 | grep -q "89 50 4e 47" || { echo "not a PNG"; exit 1; }
