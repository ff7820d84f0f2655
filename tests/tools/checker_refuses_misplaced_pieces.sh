#!/usr/bin/env bash
# The level checker over copies of the shipped content with a fault put in:
# a circling coin whose circle leaves the road; a terrain whose flat ground is
# too narrow for the level's decoration. Each must be reported.
set -u
checker="$1"
content="$2"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Checks a copy of the content after `edit`, expecting `message` in the report.
expect() {
  local name="$1" message="$2" edit="$3"
  cp -r "$content" "$work/$name"
  (cd "$work/$name" && eval "$edit")
  local out code
  out=$("$checker" "$work/$name" 2>&1)
  code=$?
  [ "$code" -eq 1 ] || { echo "$name: expected exit code 1, got $code"; echo "$out" | tail -5; exit 1; }
  echo "$out" | grep -q -- "$message" || { echo "$name: no report matching '$message'"; echo "$out" | tail -5; exit 1; }
  echo "$name: refused as expected"
}

expect circle "'Coin/CirclingCoin' circles .* and leaves the road" \
  "sed -i 's/\"radius\": [0-9.]*/\"radius\": 6.0/' Coin/CirclingCoin.json"
expect terrain "/dercoObjects/[0-9]*: stands under the terrain" \
  "sed -i 's/\"flatWidth\": [0-9.]*/\"flatWidth\": 1.0/' Terrain/*.json"
