#!/usr/bin/env bash
# Installs what is missing, builds everything with AddressSanitizer and
# UndefinedBehaviorSanitizer, and runs every test under CTest.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/scripts/common.sh"

brezzo_install_packages
build="$BREZZO_ROOT/build/test"
brezzo_build "$build" Debug -DBREZZO_SANITIZE=ON -DBREZZO_WERROR=ON -DBREZZO_BUILD_TESTS=ON -DBREZZO_BUILD_BENCH=ON

# ASan checks for leaks by default; ASAN_OPTIONS is left alone so that a test
# binary's own __asan_default_options still count.
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
ctest --test-dir "$build" --output-on-failure --parallel "$(nproc)" "$@"
