#!/usr/bin/env bash
# Speed of opening a project in the desktop program: the wxWidgets headers
# (about 600 files) in a project, opened through the open-project command on
# the offscreen platform, with every workspace view rebuilt. Prints best and
# median seconds; goal: under one second. Never fails on time.
#
# usage: bench/bench_gui_open.sh [BUILD_DIR] [HEADER_FOLDER]
#        (default: build/ and /usr/include/wx-3.2/wx, installed when missing)
set -euo pipefail
cd "$(dirname "$0")/.."
ROOT=$PWD
BUILD=${1:-$ROOT/build}
HEADERS=${2:-/usr/include/wx-3.2/wx}
OUT=$ROOT/bench/out/gui
RUNS=${RUNS:-5}
mkdir -p "$OUT"

. bench/common.sh
if [ "$HEADERS" = /usr/include/wx-3.2/wx ] && [ ! -d "$HEADERS" ]; then bench_install wx3.2-headers; fi
bench_build "$BUILD" bench_gui_open "$OUT/build.log"
QT_QPA_PLATFORM=offscreen QUILLSTACK_DATA=$ROOT/resources/ "$BUILD/bench/bench_gui_open" "$HEADERS" "$RUNS"
