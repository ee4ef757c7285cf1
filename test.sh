#!/usr/bin/env bash
# Installs what is missing, builds everything with AddressSanitizer and
# UndefinedBehaviorSanitizer, and runs every test under CTest.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/scripts/common.sh"

brezzo_install_packages
build="$BREZZO_ROOT/build/test"
brezzo_build "$build" Debug -DBREZZO_SANITIZE=ON -DBREZZO_WERROR=ON -DBREZZO_BUILD_TESTS=ON -DBREZZO_BUILD_BENCH=ON

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=0}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
ctest --test-dir "$build" --output-on-failure --parallel "$(nproc)" "$@"
