#!/usr/bin/env bash
# The web build's toolchain and libraries: installs Debian's emscripten and the packages around it,
# fetches the Debian source packages of SDL2, Bullet, FreeType and OpenSSL once, and builds them with
# emscripten into a cached prefix outside the source tree. Quick when the cache is there.
#
#   FW_WEB_CACHE   where the sources, builds and the prefix live
#                  (default: ${XDG_CACHE_HOME:-~/.cache}/fletchwin-web)
#   JOBS           parallel compile jobs (default: nproc)
#
# Prints the prefix on its last line, so `make web` can pass it to CMake.
set -euo pipefail
cd "$(dirname "$0")/.."

cache=${FW_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/fletchwin-web}
jobs=${JOBS:-$(nproc)}
prefix=$cache/prefix
# Raise when a recipe below changes: every library is then built again.
recipe=1

say() { echo "web-deps: $*" >&2; }

# Everything the web build and its browser tests need from Debian.
bash scripts/install-deps.sh --only emscripten dpkg-dev cmake ninja-build make pkg-config \
  libstb-dev libglm-dev nlohmann-json3-dev >&2
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}

built() { [ "$(cat "$prefix/.built-$1" 2>/dev/null)" = "$recipe" ]; }
mark() { echo "$recipe" > "$prefix/.built-$1"; }

if built sdl2 && built bullet && built freetype && built openssl && built headers; then
  echo "$prefix"
  exit 0
fi
mkdir -p "$cache/src" "$cache/build" "$prefix/lib" "$prefix/include"

# A private apt configuration whose only sources are the machine's own archives as deb-src: the
# machine's apt setup is left as it is.
apt_dir=$cache/apt
apt_opts=(-o "Dir::Etc::SourceList=/dev/null" -o "Dir::Etc::SourceParts=$apt_dir/sources.list.d"
  -o "Dir::State::Lists=$apt_dir/lists" -o "Dir::Cache=$apt_dir/cache" -o "APT::Sandbox::User=root")
prepare_apt() {
  [ -d "$apt_dir/lists" ] && ls "$apt_dir/lists" | grep -q Sources && return
  say "making a deb-src list from the machine's apt sources"
  mkdir -p "$apt_dir/sources.list.d" "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial"
  local found=0
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -e "$f" ] || continue
    sed 's/^Types:.*$/Types: deb-src/' "$f" > "$apt_dir/sources.list.d/$(basename "$f")"
    found=1
  done
  if [ -f /etc/apt/sources.list ]; then
    sed -n 's/^deb \(.*\)$/deb-src \1/p' /etc/apt/sources.list > "$apt_dir/sources.list.d/main.list"
    [ -s "$apt_dir/sources.list.d/main.list" ] && found=1
  fi
  [ "$found" = 1 ] || { say "no apt sources found in /etc/apt"; exit 1; }
  say "reading the source package lists (apt-get update on the private list)"
  apt-get "${apt_opts[@]}" update -qq
}

# Unpacks a Debian source package into $cache/src once; echoes its folder. Tries the versions the
# archive lists, newest first, since a security archive sometimes lists one it no longer serves.
fetch_source() {
  local pkg=$1 dir
  dir=$(find "$cache/src" -maxdepth 1 -type d -name "$pkg-[0-9]*" | sort | tail -n 1)
  if [ -n "$dir" ]; then echo "$dir"; return; fi
  prepare_apt
  local versions
  versions=$(apt-cache "${apt_opts[@]}" showsrc "$pkg" | sed -n 's/^Version: //p' | sort -Vr | uniq)
  for v in $versions; do
    say "fetching the Debian source package $pkg $v"
    if (cd "$cache/src" && apt-get "${apt_opts[@]}" source -qq "$pkg=$v" > "$cache/src/$pkg.log" 2>&1); then
      find "$cache/src" -maxdepth 1 -type d -name "$pkg-[0-9]*" | sort | tail -n 1
      return
    fi
    rm -rf "$cache/src/$pkg"-[0-9]* "$cache/src/$pkg"_*
  done
  say "could not fetch the source package $pkg (see $cache/src/$pkg.log)"
  exit 1
}

# Runs a build step quietly into a log; on failure shows its end.
run_logged() {
  local log=$1
  shift
  if ! "$@" >> "$log" 2>&1; then
    tail -n 30 "$log" >&2
    say "failed; the whole log is $log"
    exit 1
  fi
}

cmake_lib() {
  local name=$1 src=$2
  shift 2
  local b=$cache/build/$name log=$cache/build/$name.log
  rm -rf "$b"
  : > "$log"
  run_logged "$log" emcmake cmake -S "$src" -B "$b" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DBUILD_SHARED_LIBS=OFF "$@"
  run_logged "$log" ninja -C "$b" -j "$jobs" install
  rm -rf "$b"
}

start=$SECONDS
if ! built sdl2; then
  src=$(fetch_source libsdl2)
  say "building SDL2 ($(basename "$src")) with emscripten"
  cmake_lib sdl2 "$src" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_THREADS=OFF
  mark sdl2
fi

if ! built bullet; then
  src=$(fetch_source bullet)
  say "building Bullet ($(basename "$src")) with emscripten"
  cmake_lib bullet "$src" -DBUILD_BULLET2_DEMOS=OFF -DBUILD_CPU_DEMOS=OFF -DBUILD_OPENGL3_DEMOS=OFF \
    -DBUILD_EXTRAS=OFF -DBUILD_UNIT_TESTS=OFF -DBUILD_PYBULLET=OFF -DBUILD_BULLET3=OFF -DUSE_GLUT=OFF \
    -DUSE_GRAPHICAL_BENCHMARK=OFF -DUSE_DOUBLE_PRECISION=OFF -DINSTALL_LIBS=ON
  mark bullet
fi

if ! built freetype; then
  src=$(fetch_source freetype)
  say "building FreeType ($(basename "$src")) with emscripten"
  cmake_lib freetype "$src" -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
    -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
  mark freetype
fi

if ! built openssl; then
  src=$(fetch_source openssl)
  b=$cache/build/openssl
  log=$cache/build/openssl.log
  say "building OpenSSL's libcrypto ($(basename "$src")) with emscripten (the slow one: about 2 minutes)"
  rm -rf "$b"
  cp -r "$src" "$b"
  : > "$log"
  # Only libcrypto, without threads, assembly or anything that opens files or sockets on its own;
  # the saves need PBKDF2-HMAC-SHA256 and AES-256-GCM.
  (
    cd "$b"
    run_logged "$log" env CC=emcc AR=emar RANLIB=emranlib ./Configure linux-generic32 --prefix="$prefix" \
      no-asm no-threads no-shared no-dso no-engine no-afalgeng no-ui-console no-tests no-async no-sock \
      no-secure-memory no-ssl3 no-dtls no-comp no-srp no-ct no-ocsp no-ts no-cms no-sm2 no-sm3 no-sm4 \
      no-seed no-idea no-camellia no-aria no-whirlpool no-rc2 no-rc4 no-rc5 no-md4 no-mdc2 no-bf no-cast \
      no-blake2 no-siphash no-scrypt no-legacy no-module no-deprecated
    run_logged "$log" make -j "$jobs" build_generated
    run_logged "$log" make -j "$jobs" libcrypto.a
  )
  rm -rf "$prefix/include/openssl"
  cp -r "$b/include/openssl" "$prefix/include/openssl"
  cp "$b/libcrypto.a" "$prefix/lib/libcrypto.a"
  rm -rf "$b"
  mark openssl
fi

if ! built headers; then
  # Header-only libraries come from Debian's -dev packages as they are; only their folders are linked
  # in, so that /usr/include itself never reaches the web compiler.
  mkdir -p "$prefix/include/stb"
  ln -sfn /usr/include/glm "$prefix/include/glm"
  ln -sfn /usr/include/nlohmann "$prefix/include/nlohmann"
  for h in stb_image.h stb_image_write.h stb_vorbis.h; do ln -sfn "/usr/include/stb/$h" "$prefix/include/stb/$h"; done
  mark headers
fi
say "libraries ready in $prefix ($((SECONDS - start)) s)"
echo "$prefix"
