#!/usr/bin/env bash
# The game in a web browser (WebAssembly and WebGL 2).
#
#   ./web.sh          installs what is missing, builds, and serves the page
#                     locally, printing the address to open
#   ./web.sh build    only builds (into build/web/game/page)
#   ./web.sh test     builds and runs the browser tests in headless Chromium
#   ./web.sh bench    builds and measures frame times, first frame and
#                     download size in headless Chromium
#
# Bullet, SDL2 and SDL2_mixer are Debian's source packages, fetched into
# build/web/deps and built for WebAssembly the first time; later builds
# reuse them.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/scripts/common.sh"

command=${1:-serve}
case "$command" in
  serve | build | test | bench) ;;
  -h | --help)
    sed -n '2,/^set -euo/p' "${BASH_SOURCE[0]}" | sed '$d; s/^# \{0,1\}//'
    exit 0
    ;;
  *)
    echo "usage: ./web.sh [build|test|bench] (./web.sh --help says more)" >&2
    exit 2
    ;;
esac

web="$BREZZO_ROOT/build/web"
deps="$web/deps"
prefix="$deps/prefix"
game="$web/game"
page="$game/page"
# Debian's emscripten finds its JavaScript parser there, whatever node
# comes first in PATH.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
# What the browser build compiles with: lean, so that CI's two cores build it
# in minutes.
optimise="-O2 -DNDEBUG"

# The machine's Debian archives as source archives, for apt-get source:
# deb822 files under sources.list.d, or the one-line sources.list.
debian_source_list() {
  local file
  for file in /etc/apt/sources.list.d/*.sources; do
    [ -e "$file" ] || continue
    awk '
      function flush() {
        if (types ~ /(^| )deb( |$)/ && uris != "" && suites != "")
          for (u = 1; u <= split(uris, U, " "); u++)
            for (s = 1; s <= split(suites, S, " "); s++)
              printf "deb-src [%ssigned-by=%s] %s %s %s\n", "", signed, U[u], S[s], components
        types = uris = suites = components = signed = ""
      }
      /^[[:space:]]*$/ { flush(); next }
      /^#/ { next }
      { key = tolower($1); sub(/:$/, "", key); $1 = ""; sub(/^ +/, "") }
      key == "types" { types = $0 } key == "uris" { uris = $0 } key == "suites" { suites = $0 }
      key == "components" { components = $0 } key == "signed-by" { signed = $0 }
      END { flush() }' "$file"
  done
  for file in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [ -e "$file" ] || continue
    sed -n 's/^[[:space:]]*deb[[:space:]]/deb-src /p' "$file"
  done
}

# Fetches Debian's sources of Bullet, SDL2 and SDL2_mixer into $deps/src, once.
fetch_sources() {
  [ -e "$deps/src/.fetched" ] && return 0
  echo "Fetching Debian's sources of Bullet, SDL2 and SDL2_mixer (once)"
  rm -rf "$deps/apt" "$deps/src"
  mkdir -p "$deps/apt/lists/partial" "$deps/apt/cache/archives/partial" "$deps/src"
  debian_source_list | sed 's/\[signed-by=\] //' >"$deps/apt/sources.list"
  if [ ! -s "$deps/apt/sources.list" ]; then
    echo "error: no Debian archive found in /etc/apt/sources.list or /etc/apt/sources.list.d" >&2
    return 1
  fi
  local apt=(apt-get -q -o Dir::Etc::sourcelist="$deps/apt/sources.list" -o Dir::Etc::sourceparts=/dev/null
    -o Dir::State::Lists="$deps/apt/lists" -o Dir::Cache="$deps/apt/cache")
  # apt's signature check runs as its own user, which must be able to write
  # its temporary files.
  TMPDIR=/var/tmp "${apt[@]}" update >"$deps/apt/update.log" 2>&1 || {
    cat "$deps/apt/update.log" >&2
    return 1
  }
  (cd "$deps/src" && TMPDIR=/var/tmp "${apt[@]}" source --download-only bullet libsdl2 libsdl2-mixer)
  local tarball
  for tarball in "$deps"/src/*.orig.tar.*; do tar -C "$deps/src" -xf "$tarball"; done
  touch "$deps/src/.fetched"
}

# build_library NAME SOURCE [CMAKE ARGS...]: builds one of them for
# WebAssembly and installs it into $prefix, once.
build_library() {
  local name=$1 source=$2
  shift 2
  [ -e "$prefix/.$name" ] && return 0
  echo "Building $name for WebAssembly (once)"
  emcmake cmake -S "$source" -B "$deps/build/$name" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_C_FLAGS_RELEASE="$optimise" -DCMAKE_CXX_FLAGS_RELEASE="$optimise" -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DBUILD_SHARED_LIBS=OFF "$@" >"$deps/$name-configure.log" || {
    tail -40 "$deps/$name-configure.log" >&2
    return 1
  }
  cmake --build "$deps/build/$name" --parallel "$(nproc)" >"$deps/$name-build.log" || {
    tail -40 "$deps/$name-build.log" >&2
    return 1
  }
  cmake --install "$deps/build/$name" >/dev/null
  touch "$prefix/.$name"
}

# Bullet, SDL2 and SDL2_mixer for WebAssembly, in $prefix.
build_dependencies() {
  fetch_sources
  build_library bullet "$(find "$deps/src" -maxdepth 1 -type d -name 'bullet3-*' | head -1)" \
    -DINSTALL_LIBS=ON -DBUILD_BULLET3=OFF -DBUILD_EXTRAS=OFF -DBUILD_UNIT_TESTS=OFF -DBUILD_BULLET2_DEMOS=OFF \
    -DBUILD_CPU_DEMOS=OFF -DBUILD_OPENGL3_DEMOS=OFF -DBUILD_PYBULLET=OFF -DUSE_GRAPHICAL_BENCHMARK=OFF
  # The browser build has no threads: SDL's own are left out.
  build_library sdl "$(find "$deps/src" -maxdepth 1 -type d -name 'SDL2-[0-9]*' | head -1)" \
    -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_THREADS=OFF
  # The game's sounds are WAVE data it makes itself: no codec libraries.
  build_library mixer "$(find "$deps/src" -maxdepth 1 -type d -name 'SDL2_mixer-*' | head -1)" \
    -DSDL2_DIR="$prefix/lib/cmake/SDL2" -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_CMD=OFF \
    -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MP3=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF \
    -DSDL2MIXER_VORBIS= -DSDL2MIXER_WAVE=ON
}

build_game() {
  emcmake cmake -S "$BREZZO_ROOT" -B "$game" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_CXX_FLAGS_RELEASE="$optimise" -DBREZZO_WEB_DEPS="$prefix" -DBREZZO_WERROR=ON >"$web/configure.log" || {
    cat "$web/configure.log" >&2
    return 1
  }
  cmake --build "$game" --parallel "$(nproc)"
  echo "Built the page in $page"
}

# The test and bench scripts' client for Chromium, from npm, kept in the
# build folder.
install_browser_client() {
  local client="$web/npm"
  mkdir -p "$client"
  if ! cmp -s "$BREZZO_ROOT/web/package-lock.json" "$client/package-lock.json" || [ ! -d "$client/node_modules" ]; then
    cp "$BREZZO_ROOT/web/package.json" "$BREZZO_ROOT/web/package-lock.json" "$client/"
    (cd "$client" && npm ci --no-audit --no-fund --loglevel=error)
  fi
  export NODE_PATH="$client/node_modules:$NODE_PATH"
}

groups=(build web)
[ "$command" = test ] || [ "$command" = bench ] && groups+=(web-test)
brezzo_install_packages "${groups[@]}"
mkdir -p "$web"
build_dependencies
build_game

case "$command" in
  build) ;;
  serve)
    port=${BREZZO_WEB_PORT:-8080}
    echo
    echo "Open http://localhost:$port/ in a browser on this computer."
    for address in $(hostname -I 2>/dev/null || true); do
      [[ "$address" == *:* ]] && continue
      echo "On a phone on the same network: http://$address:$port/"
    done
    echo "Options go in the address, e.g. http://localhost:$port/?autoplay&areas=2&seed=7&fast&stats"
    echo "Ctrl+C stops the server."
    exec python3 -m http.server "$port" --bind 0.0.0.0 --directory "$page"
    ;;
  test)
    install_browser_client
    node --test "$BREZZO_ROOT/web/tests/"
    ;;
  bench)
    install_browser_client
    node "$BREZZO_ROOT/web/tests/bench.cjs" "$page"
    ;;
esac
