#!/usr/bin/env bash
# Installs what is missing, builds everything with AddressSanitizer and
# UndefinedBehaviorSanitizer, and runs every test under CTest, then the
# browser version's tests in headless Chromium.
set -euo pipefail

case "${1:-}" in
  -h | --help)
    cat <<'USAGE'
usage: ./test.sh [CTEST OPTIONS...]

Installs what is missing, builds build/test (ASan and UBSan, warnings as
errors, tests and benchmarks) and runs every test under CTest, then builds the
browser version and runs its tests in headless Chromium (./web.sh test).
Options go to ctest as they are, and leave the browser tests out, for example:
  ./test.sh -R window        only the tests whose names match "window"
  ./test.sh -E replay        all but the tests matching "replay"
  ./test.sh --rerun-failed   only those that failed last time
ctest --help lists the rest.
USAGE
    exit 0
    ;;
esac
source "$(dirname "${BASH_SOURCE[0]}")/scripts/common.sh"

brezzo_install_packages build test virtual-display bench install-check
build="$BREZZO_ROOT/build/test"
brezzo_build "$build" Debug -DBREZZO_SANITIZE=ON -DBREZZO_WERROR=ON -DBREZZO_BUILD_TESTS=ON -DBREZZO_BUILD_BENCH=ON

# ASan checks for leaks by default; ASAN_OPTIONS is left alone so that a test
# binary's own __asan_default_options still count.
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
status=0
ctest --test-dir "$build" --output-on-failure --parallel "$(nproc)" "$@" || status=$?

# A whole run also builds the browser version and tests it in headless
# Chromium; a run narrowed by ctest options is left at those.
if [ $# -eq 0 ]; then
  "$BREZZO_ROOT/web.sh" test || status=$?
fi
exit "$status"
