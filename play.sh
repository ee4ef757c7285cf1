#!/usr/bin/env bash
# Installs what is missing, builds an optimised game and starts it. Extra
# arguments go to the game (try --help).
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/scripts/common.sh"

brezzo_install_packages build play
build="$BREZZO_ROOT/build/release"
brezzo_build "$build" Release -DBREZZO_BUILD_TESTS=OFF -DBREZZO_BUILD_BENCH=OFF
# With no display and nothing asked for, show the game playing itself, in a
# save folder of its own: a demo never touches the player's save.
if [ $# -eq 0 ] && [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}${SDL_VIDEODRIVER:-}" ]; then
  echo "No display here: the built-in bot plays the first area headless."
  demo=$(mktemp -d "${TMPDIR:-/tmp}/brezzo-demo.XXXXXX")
  trap 'rm -rf "$demo"' EXIT
  status=0
  "$build/app/brezzo" --headless --autoplay --areas 1 --data-dir "$demo" || status=$?
  echo "To play yourself:"
  echo "  on a machine with a display:  ./play.sh"
  [ -x "$BREZZO_ROOT/web.sh" ] && echo "  in a web browser:             ./web.sh"
  echo "  a picture of the game here:   SDL_VIDEODRIVER=offscreen ./play.sh --screenshot brezzo.png --frames 300"
  exit "$status"
fi
exec "$build/app/brezzo" "$@"
