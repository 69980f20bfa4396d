#!/usr/bin/env bash
# Speed of the four workspace trees (class, hierarchy, file and output views)
# for a project of the wxWidgets headers (about 600 classes) whose English
# pages are generated: the refresh the desktop program makes after each
# re-analysis. Prints best-of-N seconds; goal: under one second for the four
# together. Never fails on time.
#
# usage: bench/bench_gui_trees.sh [BUILD_DIR] [HEADER_FOLDER]
#        (default: build/ and /usr/include/wx-3.2/wx, installed when missing)
set -euo pipefail
cd "$(dirname "$0")/.."
ROOT=$PWD
BUILD=${1:-$ROOT/build}
HEADERS=${2:-/usr/include/wx-3.2/wx}
OUT=$ROOT/bench/out/gui-trees
RUNS=${RUNS:-5}
mkdir -p "$OUT"

. bench/common.sh
if [ "$HEADERS" = /usr/include/wx-3.2/wx ] && [ ! -d "$HEADERS" ]; then bench_install wx3.2-headers; fi
bench_build "$BUILD" quillstack-cli "$OUT/build.log"
bench_build "$BUILD" bench_gui_trees "$OUT/build.log"
CLI=$BUILD/src/cli/quillstack-cli
export XDG_CONFIG_HOME=$OUT/cfg

# The project: the headers linked into "Header Files", its pages generated
# once (the output view lists them).
PROJECT=$OUT/project
STAMP="$HEADERS v1"
if [ "$(cat "$OUT/.stamp" 2>/dev/null)" != "$STAMP" ]; then
  rm -rf "$PROJECT"
  mkdir -p "$PROJECT/Header Files" "$PROJECT/Source Code"
  ln -s "$HEADERS"/*.h "$PROJECT/Header Files/"
  cp tests/fixtures/model/new_project.qsp "$PROJECT/bench.qsp"
  "$CLI" generate "$PROJECT/bench.qsp" --language eng --title Benchmark >/dev/null
  "$CLI" help-project "$PROJECT/bench.qsp" --title Benchmark >/dev/null 2>&1 || true
  echo "$STAMP" >"$OUT/.stamp"
fi
echo "output tree: $(find "$PROJECT/Output_Eng" -type f | wc -l) files in $(find "$PROJECT/Output_Eng" -type d | wc -l) folders"
QT_QPA_PLATFORM=offscreen QUILLSTACK_DATA=$ROOT/resources/ "$BUILD/bench/bench_gui_trees" "$PROJECT/bench.qsp" "$RUNS" 1002
