#!/usr/bin/env bash
# SIGTERM and SIGINT quit a headless game through the normal quit path: the
# process ends by itself (exit 128 + the signal) and the quit save is on disk.
set -u
halvick="$1"
work="$2"
status=0
for signal in TERM INT; do
  data="$work/quit_signal_$signal"
  log="$work/quit_signal_$signal.log"
  rm -rf "$data" "$log"
  mkdir -p "$data"
  # --show menu says when the main menu is up, i.e. the game is running.
  "$halvick" --headless --frames 100000000 --show menu --data-dir "$data" >"$log" 2>&1 &
  pid=$!
  for _ in $(seq 600); do
    grep -q "Showing the screen 'menu'" "$log" && break
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  if ! grep -q "Showing the screen 'menu'" "$log"; then
    echo "SIG$signal: the game did not reach the main menu"; cat "$log"; kill -KILL "$pid" 2>/dev/null; exit 1
  fi
  kill -"$signal" "$pid"
  wait "$pid"
  code=$?
  want=$((128 + $(kill -l "$signal")))
  # A process killed outright gives the same code: the log line tells them apart.
  if [ "$code" -ne "$want" ] || ! grep -q "Quit on signal" "$log"; then
    echo "SIG$signal: exit $code (expected $want) without quitting through the game"; cat "$log"; status=1
  fi
  if [ ! -s "$data/data.dat" ] || [ ! -s "$data/prefs.json" ]; then
    echo "SIG$signal: no quit save in $data"; ls -la "$data"; status=1
  else
    echo "SIG$signal: quit with exit $code, data.dat and prefs.json saved"
  fi
done
exit $status
