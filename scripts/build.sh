#!/usr/bin/env bash
# Configures and builds Quillstack into build/ (and, with --asan, the core
# tests with AddressSanitizer and UndefinedBehaviorSanitizer into build-asan/).
# Other arguments name the targets to build (default: everything).
set -euo pipefail
cd "$(dirname "$0")/.."
JOBS=$(nproc)
GEN=()
if command -v ninja >/dev/null; then GEN=(-G Ninja); fi
ASAN=0
TARGETS=()
for arg in "$@"; do
  if [ "$arg" = "--asan" ]; then ASAN=1; else TARGETS+=(--target "$arg"); fi
done

# Optimised without debug information: the programs, tests and benchmarks
# run as fast, and a clean build takes markedly less time.
cmake -S . -B build "${GEN[@]}" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build -j "$JOBS" "${TARGETS[@]}"

if [ "$ASAN" = 1 ]; then
  cmake -S . -B build-asan "${GEN[@]}" -DCMAKE_BUILD_TYPE=Debug -DQS_SANITIZE=ON -DQS_CORE_ONLY=ON \
    -DQS_BUILD_BENCH=OFF -DQS_BUILD_GUI=OFF >/dev/null
  cmake --build build-asan -j "$JOBS"
fi
