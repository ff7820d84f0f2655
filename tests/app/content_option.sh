#!/usr/bin/env bash
# --content and the content folder beside an installed program, for the game
# and its tools: a bad folder is one line and exit 2; a named folder is the
# one played; an installed layout (bin/ beside share/halvick/content) is
# found without being named.
set -u
halvick="$1"; checker="$2"; autopilot="$3"; content="$4"; scratch="$5"
source "$(dirname "$0")/script_support.sh"
fresh_scratch "$scratch" bin share/halvick data
touch "$scratch/a-file"

# One line on stderr, exit code 2, saying what is wrong with the folder.
expect_refusal() {
  local what="$1"; shift
  local err rc
  err=$("$@" 2>&1 >/dev/null); rc=$?
  [ "$rc" -eq 2 ] || fail "$* exited $rc, not 2"
  [ "$(printf '%s\n' "$err" | wc -l)" -eq 1 ] || fail "$* said more than one line: $err"
  printf '%s' "$err" | grep -q "$what" || fail "$* did not say '$what': $err"
}
for program in "$halvick --headless --data-dir $scratch/data" "$checker" "$autopilot"; do
  expect_refusal "does not exist" $program --content "$scratch/no-such-folder"
  expect_refusal "is not a folder" $program --content "$scratch/a-file"
done

# A copy with a damaged first level: the game reads the copy, not the source tree.
cp -r "$content" "$scratch/mine"
echo '{"segments": [' > "$scratch/mine/Level/Level_1.json"
out=$("$halvick" --headless --frames 120 --data-dir "$scratch/data" --content "$scratch/mine" 2>&1)
printf '%s' "$out" | grep -q "Content: $scratch/mine" || fail "the named folder was not played: $out"
printf '%s' "$out" | grep -q "Level_1" || fail "the copy's damaged level went unnoticed: $out"
"$checker" --content "$scratch/mine" >/dev/null 2>&1 && fail "the checker passed the damaged copy"

# Installed: the program finds share/halvick/content beside its bin/ folder.
ln "$halvick" "$scratch/bin/halvick" 2>/dev/null || cp "$halvick" "$scratch/bin/halvick"
cp -r "$content" "$scratch/share/halvick/content"
out=$("$scratch/bin/halvick" --headless --frames 5 --data-dir "$scratch/data" 2>&1) || fail "installed run failed: $out"
printf '%s' "$out" | grep -q "Content: $scratch/share/halvick/content" || fail "installed content not found: $out"
rm -rf "$scratch"
echo "ok"
