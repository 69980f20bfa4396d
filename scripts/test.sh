#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: the full suite, then
# the core tests again under AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh --asan
echo "== tests"
ctest --test-dir build --output-on-failure -j "$(nproc)"
echo "== core tests under ASan/UBSan"
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --test-dir build-asan --output-on-failure -j "$(nproc)"
