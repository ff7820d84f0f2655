#!/usr/bin/env bash
# with_xvfb.sh WxHxD COMMAND...: runs COMMAND in a virtual X server of its own
# and exits with COMMAND's status; 77 (skipped) where there is no Xvfb.
# The server picks a free display itself (-displayfd), so tests that start
# servers side by side cannot race for the same number, as with xvfb-run -a.
set -u
screen="$1"; shift
command -v Xvfb >/dev/null 2>&1 || { echo "no Xvfb: skipped"; exit 77; }
work=$(mktemp -d) || exit 1
server=""
cleanup() {
  if [ -n "$server" ]; then
    kill "$server" 2>/dev/null
    wait "$server" 2>/dev/null
  fi
  rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 143' TERM
trap 'exit 130' INT

Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp 3>"$work/display" 2>"$work/server.log" &
server=$!
display=""
for _ in $(seq 200); do
  display=$(head -n 1 "$work/display" 2>/dev/null)
  [ -n "$display" ] && break
  kill -0 "$server" 2>/dev/null || break
  sleep 0.05
done
if [ -z "$display" ]; then
  echo "with_xvfb: the X server did not start:" >&2
  cat "$work/server.log" >&2
  exit 1
fi
DISPLAY=":$display" "$@"
