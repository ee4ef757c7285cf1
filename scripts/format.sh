#!/usr/bin/env bash
# Formats the project's C++ sources with the committed .clang-format, or with
# --check lists the files that differ from it and fails.
set -euo pipefail

case "${1:-}" in
  -h | --help)
    cat <<'USAGE'
usage: scripts/format.sh [--check] [FILE...]

Formats every .h and .cpp file git knows (or only the FILEs given) in place
with clang-format and the repository's .clang-format. With --check nothing
is changed: the files that differ are listed and the exit code is 1.
USAGE
    exit 0
    ;;
esac
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
brezzo_install_packages format

check=false
if [ "${1:-}" = --check ]; then
  check=true
  shift
fi
cd "$BREZZO_ROOT"
if [ $# -gt 0 ]; then
  files=("$@")
else
  mapfile -t files < <(git ls-files '*.h' '*.cpp')
fi
[ ${#files[@]} -eq 0 ] && exit 0

if ! $check; then
  clang-format -i --style=file "${files[@]}"
  exit 0
fi
differ=()
for file in "${files[@]}"; do
  clang-format --style=file --dry-run -Werror "$file" >/dev/null 2>&1 || differ+=("$file")
done
if [ ${#differ[@]} -gt 0 ]; then
  printf 'not formatted as .clang-format says: %s\n' "${differ[@]}" >&2
  echo "run scripts/format.sh to format them" >&2
  exit 1
fi
