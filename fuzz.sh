#!/usr/bin/env bash
# Builds the libFuzzer targets with clang, AddressSanitizer and
# UndefinedBehaviorSanitizer, and runs each for SECONDS (default 60) from its
# committed seeds and regression inputs:
#   fuzz_save     the save reader, every record kind, and brezzo-save's dump
#   fuzz_content  the content loader and the checker on one file
# New inputs collect in build/fuzz/corpus/; a crash stops the run with the
# input in build/fuzz/crashes/. Once mended, keep that input in
# tests/fuzz/regressions/<target>/, where the ordinary tests replay it.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/scripts/common.sh"

usage="usage: ./fuzz.sh [SECONDS]   (seconds per target, a whole number of 1 or more; default 60)"
seconds=${1:-60}
if [ "$seconds" = -h ] || [ "$seconds" = --help ]; then
  echo "$usage"
  exit 0
fi
if ! [[ "$seconds" =~ ^[0-9]+$ ]] || [ "$seconds" -lt 1 ]; then
  echo "$usage" >&2
  exit 2
fi

brezzo_install_packages build fuzz
build="$BREZZO_ROOT/build/fuzz"
cmake -S "$BREZZO_ROOT" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
  -DBREZZO_FUZZ=ON -DBREZZO_SANITIZE=ON -DBREZZO_BUILD_TESTS=ON -DBREZZO_BUILD_BENCH=OFF
cmake --build "$build" --parallel "$(nproc)" --target fuzz_save fuzz_content

export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
mkdir -p "$build/crashes"
for target in save content; do
  corpus="$build/corpus/$target"
  mkdir -p "$corpus"
  echo "fuzz_$target: $seconds s"
  "$build/tests/fuzz/fuzz_$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -artifact_prefix="$build/crashes/$target-" -print_final_stats=1 \
    "$corpus" "$BREZZO_ROOT/tests/fuzz/corpus/$target" "$BREZZO_ROOT/tests/fuzz/regressions/$target"
done
