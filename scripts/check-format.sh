#!/usr/bin/env bash
# Checks that every C++ source of the program, its tests and tools is laid out as .clang-format
# says; lists the files that are not and exits 1. With --fix, formats them.
set -euo pipefail
cd "$(dirname "$0")/.."
FIX=0
[ "${1:-}" = "--fix" ] && FIX=1
# The program's own sources; the headers of the sample library and of the
# test fixtures are inputs whose bytes the pages are made from.
mapfile -t files < <(git ls-files -- 'src/*.cpp' 'src/*.h' 'tests/*.cpp' 'tests/*.h' 'bench/*.cpp' 'bench/*.h' \
  'fuzz/*.cpp' 'tools/*.cpp' 'tools/*.h' ':!tests/fixtures/*')
if [ "$FIX" = 1 ]; then
  clang-format -i "${files[@]}"
  exit 0
fi
# One clang-format for all files: it names each line it would change.
mapfile -t bad < <(clang-format --dry-run "${files[@]}" 2>&1 | sed -n 's/^\([^:]*\):[0-9]*:[0-9]*: .*code should be clang-formatted.*/\1/p' | sort -u)
if [ ${#bad[@]} -gt 0 ]; then
  printf 'not formatted (scripts/check-format.sh --fix formats them):\n'
  printf '  %s\n' "${bad[@]}"
  exit 1
fi
echo "format: ${#files[@]} files as .clang-format says"
