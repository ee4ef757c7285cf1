#!/usr/bin/env bash
# Installs what is missing, builds an optimised game and starts it. Extra
# arguments go to the game (try --help).
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/scripts/common.sh"

brezzo_install_packages
build="$BREZZO_ROOT/build/release"
brezzo_build "$build" Release -DBREZZO_BUILD_TESTS=OFF -DBREZZO_BUILD_BENCH=OFF
exec "$build/app/brezzo" "$@"
