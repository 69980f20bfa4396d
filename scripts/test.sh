#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: the full suite, then
# the core tests again under AddressSanitizer and UndefinedBehaviorSanitizer,
# then the file watcher tests under ThreadSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh --asan
echo "== tests"
ctest --test-dir build --output-on-failure -j "$(nproc)"
echo "== core tests under ASan/UBSan"
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --test-dir build-asan --output-on-failure -j "$(nproc)"
echo "== watcher tests under ThreadSanitizer"
GEN=()
if command -v ninja >/dev/null; then GEN=(-G Ninja); fi
cmake -S . -B build-tsan "${GEN[@]}" -DQS_TSAN=ON -DQS_CORE_ONLY=ON -DCMAKE_BUILD_TYPE=Debug >/dev/null
cmake --build build-tsan --target test_core_watcher -j "$(nproc)"
TSAN_OPTIONS=halt_on_error=1 ctest --test-dir build-tsan --output-on-failure -R core_watcher
