#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: the full suite, then
# the core tests again under AddressSanitizer and UndefinedBehaviorSanitizer,
# then the threaded core tests under ThreadSanitizer: the file watcher, the
# generation run (GenerationWorker, FileJobs, the run record's checker), the
# help-folder walk, the folder copy the add-folder worker makes and the
# header analysis that reads a large folder on several threads.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
echo "== layout"
scripts/check-format.sh
scripts/build.sh --asan
echo "== tests"
ctest --test-dir build --output-on-failure -j "$(nproc)"
echo "== core tests under ASan/UBSan"
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --test-dir build-asan --output-on-failure -j "$(nproc)"
echo "== threaded tests under ThreadSanitizer"
GEN=()
if command -v ninja >/dev/null; then GEN=(-G Ninja); fi
cmake -S . -B build-tsan "${GEN[@]}" -DQS_TSAN=ON -DQS_CORE_ONLY=ON -DCMAKE_BUILD_TYPE=Debug >/dev/null
cmake --build build-tsan --target test_core_watch test_core_generator test_core_helpbuild test_core_platform test_core_analysis \
  -j "$(nproc)"
TSAN_OPTIONS=halt_on_error=1 ctest --test-dir build-tsan --output-on-failure \
  -R 'core_(watch|generator|helpbuild|platform|analysis)$'
