#!/usr/bin/env bash
# Builds the desktop program with the developer tools into build-tools/ (or
# $QS_TOOLS_BUILD) and takes the user guide's screenshots of it into
# docs/screenshots/: a fresh demo project in a temporary folder, the program started offscreen with
# private settings, its windows and dialogs saved as PNG files.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD=${QS_TOOLS_BUILD:-build-tools}
GEN=()
if command -v ninja >/dev/null; then GEN=(-G Ninja); fi
cmake -S . -B "$BUILD" "${GEN[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQS_BUILD_TOOLS=ON \
  -DQS_BUILD_TESTS=OFF -DQS_BUILD_BENCH=OFF >/dev/null
cmake --build "$BUILD" -j "$(nproc)" --target quillstack-cli quillstack-screenshots

WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
"$BUILD"/src/cli/quillstack-cli demo "$WORK/quillstack-demo" >/dev/null
mkdir -p docs/screenshots
# The offscreen platform finds the Chinese fonts in the system's font folder.
QT_QPA_PLATFORM=offscreen QT_QPA_FONTDIR="${QT_QPA_FONTDIR:-/usr/share/fonts}" \
  "$BUILD"/tools/quillstack-screenshots "$WORK/quillstack-demo/Demo.qsp" docs/screenshots \
  2> >(grep -v 'This plugin does not support' >&2)
