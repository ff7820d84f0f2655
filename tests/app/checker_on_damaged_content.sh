#!/usr/bin/env bash
# The level checker over a damaged copy of the content: a template nested
# 30,000 deep, a fan-out of 2^30 instances, a level that is a FIFO, a broken
# scene, language file and catalogue entry. It reports each with its file,
# exits 1, and neither overflows its stack, runs out of memory nor hangs.
set -u
checker="$1"; content="$2"; scratch="$3"
rm -rf "$scratch"
mkdir -p "$scratch"
export ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0"
fail() { echo "FAIL: $*"; exit 1; }
cp -r "$content" "$scratch/c"
c="$scratch/c"
python3 - "$c" <<'PY'
import sys
c = sys.argv[1]
open(c + "/Coin/Deep.json", "w").write('{"name":"A"' + ',"children":[{"name":"A"' * 30000 + '}]' * 30000 + '}')
for i in range(30):
    n = "Coin/Fan%d" % (i + 1)
    open(c + "/Coin/Fan%d.json" % i, "w").write('{"children": [{"template": "%s"}, {"template": "%s"}]}' % (n, n))
open(c + "/Coin/Fan30.json", "w").write('{"name": "Leaf"}')
s = open(c + "/Scenes/Shop.json").read()
open(c + "/Scenes/Shop.json", "w").write(s.replace('"type"', '"typo"', 1))
s = open(c + "/Localization/de.json").read()
open(c + "/Localization/de.json", "w").write(s[:len(s) // 2])
s = open(c + "/Shop/ShopConfig.json").read()
open(c + "/Shop/ShopConfig.json", "w").write(s.replace("Characters/Character_03", "Characters/Nope", 1))
PY
n=$(ls "$c/Level" | grep -c '^Level_[0-9]*\.json$')
mkfifo "$c/Level/Level_$((n + 1)).json"
err=$(timeout 120 "$checker" --content "$c" 2>&1 >/dev/null); rc=$?
[ "$rc" -eq 1 ] || fail "exited $rc, not 1: $err"
for expect in "Coin/Deep.json.*nested more than 256 deep" "Coin/Fan0.json.*more than 5000 objects" \
              "Level/Level_$((n + 1)).json: is a FIFO" "Scenes/Shop.json at /roots/0/components/0" \
              "Localization/de.json" "characterItems\[2\].prefab: no template 'Characters/Nope'"; do
  printf '%s\n' "$err" | grep -q "$expect" || fail "no report matching '$expect': $err"
done
rm -rf "$scratch"
echo "ok"
