# shellcheck shell=bash
# Shared by play.sh and test.sh: installs what the build needs from Debian's
# packages and configures an out-of-tree build. Sourced, never run directly.

BREZZO_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

# Everything the project builds, tests and runs with. Keep this list the one
# place that names packages.
BREZZO_PACKAGES=(
  cmake ninja-build g++ pkg-config
  libgtest-dev libgmock-dev libbenchmark-dev
  libglm-dev libbullet-dev nlohmann-json3-dev libcli11-dev
  libsdl2-dev libepoxy-dev libstb-dev fonts-dejavu-core
  clang libclang-rt-14-dev
  xvfb xauth libgl1-mesa-dri
  python3
)

brezzo_as_root() {
  if [ "$(id -u)" -eq 0 ]; then
    "$@"
  else
    sudo "$@"
  fi
}

brezzo_missing_packages() {
  local missing=() p
  for p in "${BREZZO_PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
  done
  echo "${missing[@]}"
}

brezzo_install_packages() {
  local missing
  missing=$(brezzo_missing_packages)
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
