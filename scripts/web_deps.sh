#!/usr/bin/env bash
# Builds the libraries of the web build with Emscripten from Debian's own
# source packages, once, into build/web/deps/prefix: SDL2, FreeType, SDL2_ttf
# and OpenSSL's libcrypto. Emscripten's ports would be downloaded; these come
# through apt from the machine's own sources (entries derived by
# web_sources.py, kept in a private apt folder; /etc/apt is not touched).
# Sourced by web.sh.
set -euo pipefail

halvick_web_deps() {
  local root="$1" jobs="$2"
  local deps="$root/build/web/deps"
  local prefix="$deps/prefix" src="$deps/src" apt="$deps/apt"
  [ -f "$prefix/.done" ] && return 0
  mkdir -p "$prefix/include/SDL2" "$prefix/lib" "$src" "$apt/lists/partial"

  python3 "$root/scripts/web_sources.py" > "$apt/sources.list"
  local aptopts=(-o "Dir::Etc::SourceList=$apt/sources.list" -o Dir::Etc::SourceParts=/nonexistent
                 -o "Dir::State::Lists=$apt/lists" -o "Dir::Cache=$apt/cache")
  [ "$(id -u)" -eq 0 ] && aptopts+=(-o APT::Sandbox::User=root)
  apt-get "${aptopts[@]}" update -qq

  # The version installed on this machine when the archive still has it, else
  # the newest one the archive serves.
  fetch() {
    local package="$1" binary="$2" installed versions v
    compgen -G "$src/$package-[0-9]*/" >/dev/null && return 0
    installed=$(dpkg-query -W -f='${Source:Version}' "$binary" 2>/dev/null || true)
    versions=$(apt-cache "${aptopts[@]}" showsrc "$package" | sed -n 's/^Version: //p' | sort -r -V)
    for v in $installed $versions; do
      if (cd "$src" && apt-get "${aptopts[@]}" source -qq "$package=$v" >/dev/null 2>&1); then
        echo "web deps: $package $v"
        return 0
      fi
    done
    echo "web deps: no source of $package could be fetched" >&2
    return 1
  }
  fetch libsdl2 libsdl2-dev
  fetch freetype libfreetype-dev
  fetch libsdl2-ttf libsdl2-ttf-dev
  fetch openssl libssl-dev
  local sdl freetype ttf openssl
  sdl=$(ls -d "$src"/libsdl2-2*/ | head -n 1)
  freetype=$(ls -d "$src"/freetype-*/ | head -n 1)
  ttf=$(ls -d "$src"/libsdl2-ttf-*/ | head -n 1)
  openssl=$(ls -d "$src"/openssl-*/ | head -n 1)

  # SDL2 without threads: the browser's main thread runs everything.
  emcmake cmake -S "$sdl" -B "$deps/build/sdl2" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_THREADS=OFF >/dev/null
  cmake --build "$deps/build/sdl2" -j "$jobs" >/dev/null
  cmake --install "$deps/build/sdl2" >/dev/null

  emcmake cmake -S "$freetype" -B "$deps/build/freetype" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DBUILD_SHARED_LIBS=OFF -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
    -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON >/dev/null
  cmake --build "$deps/build/freetype" -j "$jobs" >/dev/null
  cmake --install "$deps/build/freetype" >/dev/null

  # SDL2_ttf is one source file over FreeType.
  mkdir -p "$deps/build/sdl2_ttf"
  emcc -O2 -c "$ttf/SDL_ttf.c" -o "$deps/build/sdl2_ttf/SDL_ttf.o" \
    -I"$prefix/include/SDL2" -I"$prefix/include/freetype2"
  emar rcs "$prefix/lib/libSDL2_ttf.a" "$deps/build/sdl2_ttf/SDL_ttf.o"
  cp "$ttf/SDL_ttf.h" "$prefix/include/SDL2/"

  # libcrypto alone, portable C, no threads, no sockets.
  if [ ! -f "$openssl/libcrypto.a" ]; then
    (cd "$openssl" &&
      CC=emcc AR=emar RANLIB=emranlib ./Configure linux-generic32 no-asm no-threads no-shared no-dso \
        no-engine no-async no-sock no-tests no-ui-console no-afalgeng no-secure-memory \
        --prefix="$prefix" --libdir=lib >/dev/null &&
      make -j "$jobs" build_generated >/dev/null && make -j "$jobs" libcrypto.a >/dev/null)
  fi
  cp "$openssl/libcrypto.a" "$prefix/lib/"
  rm -rf "$prefix/include/openssl"
  cp -r "$openssl/include/openssl" "$prefix/include/"
  # The header-only libraries come from this machine's own Debian packages.
  rm -rf "$prefix/include/nlohmann" "$prefix/include/glm"
  cp -r /usr/include/nlohmann /usr/include/glm "$prefix/include/"
  touch "$prefix/.done"
}
