#!/usr/bin/env bash
# Builds the libFuzzer targets of fuzz/*.cpp with clang, AddressSanitizer and
# UndefinedBehaviorSanitizer into build-fuzz/, then runs each target (or the
# one named) for a number of seconds with its corpus in fuzz/corpus-<name>/.
#
#   scripts/fuzz.sh [target] [seconds]     e.g. scripts/fuzz.sh fuzz_project_file 120
#   scripts/fuzz.sh 30                     every target, 30 seconds each
set -euo pipefail
cd "$(dirname "$0")/.."

TARGET=""
SECONDS_EACH=60
for arg in "$@"; do
  if [[ "$arg" =~ ^[0-9]+$ ]]; then SECONDS_EACH="$arg"; else TARGET="$arg"; fi
done

TARGETS=()
for src in fuzz/*.cpp; do
  [ -e "$src" ] || continue
  name=$(basename "$src" .cpp)
  if [ -z "$TARGET" ] || [ "$TARGET" = "$name" ]; then TARGETS+=("$name"); fi
done
if [ ${#TARGETS[@]} -eq 0 ]; then
  echo "no fuzz target ${TARGET:+named $TARGET }in fuzz/" >&2
  exit 1
fi

GEN=()
if command -v ninja >/dev/null; then GEN=(-G Ninja); fi
# The whole core is instrumented for coverage so the fuzzer sees its branches;
# -fsanitize=fuzzer on the targets themselves adds libFuzzer's main.
CC=clang CXX=clang++ cmake -S . -B build-fuzz "${GEN[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DQS_FUZZ=ON -DQS_SANITIZE=ON -DQS_CORE_ONLY=ON -DQS_BUILD_TESTS=OFF -DQS_BUILD_BENCH=OFF \
  -DCMAKE_CXX_FLAGS=-fsanitize=fuzzer-no-link >/dev/null
cmake --build build-fuzz -j "${FUZZ_JOBS:-2}" --target "${TARGETS[@]}"

status=0
for name in "${TARGETS[@]}"; do
  corpus="fuzz/corpus-$name"
  mkdir -p "$corpus"
  echo "== $name: ${SECONDS_EACH}s, corpus $corpus"
  # Crash inputs land in build-fuzz/ (crash-*, leak-*, timeout-*).
  if ! (cd build-fuzz && "./fuzz/$name" -max_total_time="$SECONDS_EACH" -print_final_stats=1 \
        -artifact_prefix="$PWD/" "../$corpus"); then
    echo "== $name FAILED" >&2
    status=1
  fi
done
exit $status
