# shellcheck shell=bash
# Shared by the scripts at the top of the tree: installs what a command needs
# from Debian's packages and configures an out-of-tree build. Sourced, never
# run directly.

BREZZO_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

# Every package the project builds, tests and runs with, by what needs it.
# Keep this list the one place that names packages; a script asks for the
# groups its command needs, so a player's first ./play.sh installs no test or
# fuzzing tools.
declare -A BREZZO_PACKAGES=(
  # compiling the game and its tools
  [build]="cmake ninja-build g++ pkg-config libglm-dev libbullet-dev nlohmann-json3-dev libcli11-dev
           libsdl2-dev libsdl2-mixer-dev libepoxy-dev libstb-dev fonts-dejavu-core"
  # opening the window on this machine's display
  [play]="libgl1-mesa-dri"
  # the unit tests (python3 checks the generated nicknames)
  [test]="libgtest-dev libgmock-dev python3"
  # a virtual display whose OpenGL is Mesa's: the window tests and the window's benchmark
  [virtual-display]="xvfb xauth libgl1-mesa-dri"
  # the benchmarks
  [bench]="libbenchmark-dev"
  # the libFuzzer targets, built by clang with its sanitizer runtime
  [fuzz]="clang libclang-rt-14-dev libgtest-dev libgmock-dev"
  # the house style of the C++ sources (scripts/format.sh, after .clang-format)
  [format]="clang-format"
  # checking what `cmake --install` and cpack put out
  [install-check]="desktop-file-utils appstream dpkg-dev"
  # the browser build (Debian's emscripten finds its JavaScript parser in
  # node-acorn) and its tests in a headless browser
  [web]="emscripten node-acorn python3"
  [web-test]="chromium"
)

brezzo_as_root() {
  if [ "$(id -u)" -eq 0 ]; then
    "$@"
  else
    sudo "$@"
  fi
}

# brezzo_missing_packages GROUP...: the packages of those groups not installed.
brezzo_missing_packages() {
  local missing=() group p
  for group in "$@"; do
    if [ -z "${BREZZO_PACKAGES[$group]+set}" ]; then
      echo "error: scripts/common.sh names no package group '$group' (groups: ${!BREZZO_PACKAGES[*]})" >&2
      return 1
    fi
    for p in ${BREZZO_PACKAGES[$group]}; do
      [[ " ${missing[*]} " == *" $p "* ]] && continue
      dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
    done
  done
  echo "${missing[@]}"
}

# brezzo_install_packages GROUP...: installs what those groups need and is missing.
brezzo_install_packages() {
  local missing
  missing=$(brezzo_missing_packages "$@") || return 1
  [ -z "$missing" ] && return 0
  if [ "$(id -u)" -ne 0 ] && ! command -v sudo >/dev/null 2>&1; then
    echo "error: missing Debian packages: $missing" >&2
    echo "error: installing them needs root: run this as root, or install sudo" >&2
    return 1
  fi
  echo "Installing: $missing"
  # sudo resets the environment, so the front end goes on the command itself.
  local apt=(env DEBIAN_FRONTEND=noninteractive apt-get -y --no-install-recommends)
  # shellcheck disable=SC2086
  if ! brezzo_as_root "${apt[@]}" install $missing; then
    # A fresh machine often has no package lists yet, or stale ones, and an
    # interrupted earlier run leaves dpkg half done.
    echo "Finishing any interrupted install, refreshing the package lists and retrying"
    brezzo_as_root env DEBIAN_FRONTEND=noninteractive dpkg --configure -a
    # One unreachable extra source fails the update; the retry shows what matters.
    brezzo_as_root "${apt[@]}" update || true
    # shellcheck disable=SC2086
    brezzo_as_root "${apt[@]}" install $missing
  fi
}

# brezzo_build DIR BUILD_TYPE [extra cmake args...]
brezzo_build() {
  local dir=$1 type=$2
  shift 2
  cmake -S "$BREZZO_ROOT" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE="$type" "$@"
  cmake --build "$dir" --parallel "$(nproc)"
}
