#!/usr/bin/env bash
# Content the game cannot start without, damaged in a copy: the game says why
# in one line ("the game cannot start: ..."), writes no save and exits 1,
# headless and (under Xvfb, when there is one) windowed without being told to
# stop. A broken shop catalogue is not such content: the game plays on (exit 0)
# with one error line naming the file.
set -u
halvick="$1"; content="$2"; scratch="$3"
source "$(dirname "$0")/script_support.sh"
fresh_scratch "$scratch"

# damage NAME: a fresh copy of the content with one thing broken.
damage() {
  rm -rf "$scratch/content" "$scratch/data"
  cp -r "$content" "$scratch/content"
  mkdir -p "$scratch/data"
  case "$1" in
    no-level-1) rm "$scratch/content/Level/Level_1.json" ;;
    play-truncated) head -c 200 "$content/Scenes/Play.json" > "$scratch/content/Scenes/Play.json" ;;
    play-fifo) rm "$scratch/content/Scenes/Play.json"; mkfifo "$scratch/content/Scenes/Play.json" ;;
    loading-missing) rm "$scratch/content/Scenes/Loading.json" ;;
    catalogue-fifo) rm "$scratch/content/Shop/ShopConfig.json"; mkfifo "$scratch/content/Shop/ShopConfig.json" ;;
  esac
}

expect_stop() {
  local name="$1"; shift
  damage "$name"
  local err rc
  err=$(timeout 120 "$@" --content "$scratch/content" --data-dir "$scratch/data" 2>&1 >/dev/null); rc=$?
  [ "$rc" -eq 1 ] || fail "$name: exited $rc, not 1: $err"
  printf '%s\n' "$err" | grep -q "^halvick: the game" || fail "$name: no line saying why: $err"
  [ -e "$scratch/data/data.dat" ] && fail "$name: a save was written"
  return 0
}

# The in-process table (tests/game/content/damaged_content_test.cpp) has the other damages.
for name in no-level-1 play-fifo loading-missing; do
  expect_stop "$name" "$halvick" --headless --frames 600
done
if command -v Xvfb >/dev/null 2>&1; then
  # No frame count: a run that sat on its loading bar or menu would only end at the timeout.
  for name in play-truncated; do
    expect_stop "$name" "$(dirname "$0")/../support/with_xvfb.sh" 640x1024x24 "$halvick"
  done
fi

for name in catalogue-fifo; do
  damage "$name"
  err=$(timeout 120 "$halvick" --headless --frames 200 --content "$scratch/content" --data-dir "$scratch/data" 2>&1 >/dev/null)
  rc=$?
  [ "$rc" -eq 0 ] || fail "$name: exited $rc, not 0: $err"
  errors=$(printf '%s\n' "$err" | grep -c "^\[error\]")
  [ "$errors" -eq 1 ] || fail "$name: $errors error lines, not one: $err"
  printf '%s\n' "$err" | grep "^\[error\]" | grep -q "Shop/ShopConfig.json" || fail "$name: the error does not name the file: $err"
  [ -s "$scratch/data/data.dat" ] || fail "$name: the quit save is missing"
done
rm -rf "$scratch"
echo "ok"
