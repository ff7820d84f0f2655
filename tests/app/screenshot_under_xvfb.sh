#!/usr/bin/env bash
# Runs the game for a few frames in a virtual X server and checks that it
# wrote a picture, and that the loading screen was up before the whole art was
# waited for and the first frame ran. Skipped (exit 77) where there is no Xvfb.
set -u
halvick="$1"
out="$2"
command -v Xvfb >/dev/null 2>&1 || { echo "no Xvfb: skipped"; exit 77; }
rm -f "$out"
log="$out.log"
# Graphics drivers keep allocations to the end of the process; they are not ours.
ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0" "$(dirname "$0")/../support/with_xvfb.sh" 1280x1024x24 \
  "$halvick" --frames 3 --quality 2 --timings --screenshot "$out" 2>"$log" || { cat "$log"; exit 1; }
steps=$(grep -o "Start-up: .* at [0-9.]* ms" "$log" | sed 's/^Start-up: //; s/ at [0-9.]* ms$//' | tr '\n' ',')
case "$steps" in
  *"loading screen art generated,"*"first picture drawn,art generated,"*"first frame drawn,"*) ;;
  *) echo "start-up out of order: $steps"; exit 1 ;;
esac
[ -s "$out" ] || { echo "no picture written"; exit 1; }
head -c 8 "$out" | od -An -tx1 | grep -q "89 50 4e 47" || { echo "not a PNG"; exit 1; }
