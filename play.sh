#!/usr/bin/env bash
# Installs what is missing, builds an optimised game and starts it. Extra
# arguments go to the game (try --help).
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/scripts/common.sh"

brezzo_install_packages
build="$BREZZO_ROOT/build/release"
brezzo_build "$build" Release -DBREZZO_BUILD_TESTS=OFF -DBREZZO_BUILD_BENCH=OFF
# With no display and nothing asked for, show the game playing itself.
if [ $# -eq 0 ] && [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}${SDL_VIDEODRIVER:-}" ]; then
  echo "No display here: the built-in bot plays the first area headless."
  status=0
  "$build/app/brezzo" --headless --autoplay --areas 1 || status=$?
  echo "To play yourself, run ./play.sh on a machine with a display, or here under a virtual one: xvfb-run ./play.sh"
  exit "$status"
fi
exec "$build/app/brezzo" "$@"
