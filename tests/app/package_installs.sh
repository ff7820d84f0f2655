#!/usr/bin/env bash
# The Debian package of a build folder: cpack makes it, its contents unpack
# into a scratch folder, and the game and the level checker run from there
# (content found beside the installed programs). Every library the installed
# programs link must come from a package the .deb depends on. Uncompressed:
# the test is about what the package holds, and compressing takes long.
set -u
build="$1"; scratch="$2"
source "$(dirname "$0")/script_support.sh"
command -v dpkg-deb >/dev/null || { echo "dpkg-deb missing; skipped"; exit 77; }
fresh_scratch "$scratch" out root data

(cd "$scratch/out" && cpack -G DEB -D CPACK_DEBIAN_COMPRESSION_TYPE=none --config "$build/CPackConfig.cmake" >cpack.log 2>&1) \
  || fail "cpack failed: $(cat "$scratch/out/cpack.log")"
deb=$(ls "$scratch"/out/halvick_*.deb 2>/dev/null | head -n 1)
[ -n "$deb" ] || fail "cpack made no halvick_*.deb"
[ "$(dpkg-deb -f "$deb" Package)" = "halvick" ] || fail "package name is not halvick"
depends=$(dpkg-deb -f "$deb" Depends)
for needed in libsdl2-2.0-0 libsdl2-mixer-2.0-0 libsdl2-ttf-2.0-0 libgles2 libegl1 libssl3 fonts-dejavu-core; do
  printf '%s' ", $depends," | grep -q ", $needed[ ,(]" || fail "Depends lacks $needed: $depends"
done
dpkg-deb -x "$deb" "$scratch/root"
prefix="$scratch/root/usr"
for program in halvick halvick_level_checker halvick_autopilot; do
  [ -x "$prefix/bin/$program" ] || fail "the package lacks bin/$program"
done
[ -f "$prefix/share/halvick/content/Level/Level_1.json" ] || fail "the package lacks share/halvick/content"

# Each directly linked library belongs to a declared dependency (the sanitizer
# runtimes of a test build are not part of a release package).
if command -v readelf >/dev/null && command -v dpkg >/dev/null; then
  for program in halvick halvick_level_checker halvick_autopilot; do
    for lib in $(readelf -d "$prefix/bin/$program" | sed -n 's/.*Shared library: \[\(.*\)\]/\1/p'); do
      case "$lib" in libasan.so*|libubsan.so*|libtsan.so*) continue ;; esac
      path=$(ldconfig -p | awk -v l="$lib" '$1 == l { print $NF; exit }')
      [ -n "$path" ] || fail "$program links $lib, which is not installed"
      owner=$(dpkg -S "$(readlink -f "$path")" 2>/dev/null | head -n 1 | cut -d: -f1)
      [ -n "$owner" ] || owner=$(dpkg -S "$path" 2>/dev/null | head -n 1 | cut -d: -f1)
      [ -n "$owner" ] || fail "$program links $lib ($path), owned by no package"
      printf '%s' ", $depends," | grep -q ", $owner[ ,(]" || fail "$program links $lib from $owner, not in Depends: $depends"
    done
  done
fi

out=$("$prefix/bin/halvick" --headless --frames 120 --data-dir "$scratch/data" 2>&1) || fail "installed game failed: $out"
printf '%s' "$out" | grep -q "Content: $prefix/share/halvick/content" || fail "installed content not played: $out"
printf '%s' "$out" | grep -q "\[error\]" && fail "installed game reported an error: $out"
out=$("$prefix/bin/halvick_level_checker" 2>&1) || fail "installed checker failed over its content: $out"
rm -rf "$scratch"
echo "ok"
