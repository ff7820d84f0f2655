#!/usr/bin/env bash
# Levels 1 to 20 in a row through the finish panel, headless: every level is
# won, the world is dressed anew on entering levels 6, 12 and 18 (with the new
# road texture from the level after), the gift panel follows won levels 6, 12
# and 18, an interstitial every won third level, and the rating prompt comes
# with the build of level 15.
#   autopilot_twenty_levels.sh HALVICK_AUTOPILOT CONTENT
set -euo pipefail
autopilot=$1
content=$2
log=$("$autopilot" --runs 20 --content "$content")
echo "$log"
fail=0
expect() {  # a line of the log matching the pattern must be there, or must not (with "!")
  if [ "$1" = "!" ]; then
    if grep -Eq "$2" <<<"$log"; then echo "unexpected: $2"; fail=1; fi
  elif ! grep -Eq "$1" <<<"$log"; then
    echo "missing: $1"; fail=1
  fi
}
expect "^20 of 20 levels won$"
for level in $(seq 1 20); do
  if [ $((level % 6)) -eq 0 ]; then
    expect "^level $level: world [A-Za-z]+ .*; new world"
    expect "^level $level: gift panel$"
  else
    expect ! "^level $level: world .*new world"
    expect ! "^level $level: gift panel$"
  fi
  if [ $((level % 6)) -eq 1 ] && [ "$level" -gt 1 ]; then
    expect "^level $level: world .*new road"
  elif [ "$level" -gt 1 ]; then
    expect ! "^level $level: world .*new road"
  fi
  if [ $((level % 3)) -eq 0 ]; then
    expect "^level $level: interstitial$"
  else
    expect ! "^level $level: interstitial$"
  fi
  if [ "$level" -eq 15 ]; then
    expect "^level 15: rating prompt"
  else
    expect ! "^level $level: rating prompt"
  fi
done
# Each sixth of the run names its own world.
worlds=$(grep -Eo "^level (1|6|12|18): world [A-Za-z]+" <<<"$log" | awk '{print $4}' | sort -u | wc -l)
[ "$worlds" -eq 4 ] || { echo "levels 1, 6, 12 and 18 should stand in four worlds, not $worlds"; fail=1; }
exit $fail
