#!/usr/bin/env bash
# The level checker over a damaged copy of the content: a template nested
# 30,000 deep, a fan-out of 2^30 instances, a level that is a FIFO, a broken
# scene, language file and catalogue entry. It reports each with its file,
# exits 1, and neither overflows its stack, runs out of memory nor hangs.
set -u
checker="$1"; content="$2"; scratch="$3"
source "$(dirname "$0")/script_support.sh"
fresh_scratch "$scratch"
cp -r "$content" "$scratch/c"
c="$scratch/c"
{
  printf '{"name":"A"'
  for _ in $(seq 30000); do printf ',"children":[{"name":"A"'; done
  for _ in $(seq 30000); do printf '}]'; done
  printf '}'
} > "$c/Coin/Deep.json"
for i in $(seq 0 29); do
  printf '{"children": [{"template": "Coin/Fan%d"}, {"template": "Coin/Fan%d"}]}' $((i + 1)) $((i + 1)) > "$c/Coin/Fan$i.json"
done
echo '{"name": "Leaf"}' > "$c/Coin/Fan30.json"
sed -i '0,/"type"/s//"typo"/' "$c/Scenes/Shop.json"
head -c $(( $(wc -c < "$content/Localization/de.json") / 2 )) "$content/Localization/de.json" > "$c/Localization/de.json"
sed -i '0,/Characters\/Character_03/s//Characters\/Nope/' "$c/Shop/ShopConfig.json"
n=$(ls "$c/Level" | grep -c '^Level_[0-9]*\.json$')
mkfifo "$c/Level/Level_$((n + 1)).json"
err=$(timeout 120 "$checker" --content "$c" 2>&1 >/dev/null); rc=$?
[ "$rc" -eq 1 ] || fail "exited $rc, not 1: $err"
for expect in "Coin/Deep.json.*nested more than 256 deep" "Coin/Fan0.json.*more than 5000 objects" \
              "Level/Level_$((n + 1)).json: is a FIFO" "Scenes/Shop.json: /roots/0/components/0" \
              "Localization/de.json" "/characterItems/2/prefab: no template 'Characters/Nope'"; do
  printf '%s\n' "$err" | grep -q "$expect" || fail "no report matching '$expect': $err"
done
rm -rf "$scratch"
echo "ok"
