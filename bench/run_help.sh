#!/usr/bin/env bash
# Speed of `quillstack-cli help-project` against `generate` on the same
# project: the top-level wxWidgets headers (English pages, about 19,000
# files). Both are timed best of RUNS, each run after `sync`, so neither pays
# for the other's writes still on their way to disk. Goal: the help files in
# under a tenth of the generation time. Never fails on time.
#
# usage: bench/run_help.sh [BUILD_DIR]     (default: build/)
set -euo pipefail
cd "$(dirname "$0")/.."
ROOT=$PWD
BUILD=${1:-$ROOT/build}
OUT=$ROOT/bench/out
WORK=$OUT/help
RUNS=${RUNS:-5}
mkdir -p "$OUT"

. bench/common.sh
bench_install libwxgtk3.2-dev
bench_build "$BUILD" quillstack-cli "$OUT/help-build.log"
CLI=$BUILD/src/cli/quillstack-cli
export XDG_CONFIG_HOME=$WORK/cfg

rm -rf "$WORK"
mkdir -p "$WORK"
"$CLI" new "$WORK" Wx >/dev/null
"$CLI" add-folder "$WORK/Wx/Wx.qsp" /usr/include/wx-3.2/wx --types h >/dev/null
PROJECT=$WORK/Wx/Wx.qsp

# Best wall seconds of RUNS runs of a command.
best() {
  local t best=""
  for _ in $(seq "$RUNS"); do
    sync
    /usr/bin/time -f '%e' -o "$WORK/time.txt" "$@" >/dev/null 2>>"$WORK/stderr.log"
    t=$(tail -n 1 "$WORK/time.txt")
    if [ -z "$best" ] || awk "BEGIN{exit !($t < $best)}"; then best=$t; fi
  done
  echo "$best"
}

gen=$(best "$CLI" generate "$PROJECT")
help=$(best "$CLI" help-project "$PROJECT")
pages=$(find "$WORK/Wx/Output_Eng/Htmls" -type f | wc -l)
ratio=$(awk "BEGIN{printf \"%.3f\", $help / $gen}")
printf '%-34s %8s\n' "files in the output tree" "$pages"
printf '%-34s %8s s\n' "generate (best of $RUNS)" "$gen"
printf '%-34s %8s s\n' "help-project (best of $RUNS)" "$help"
printf '%-34s %8s  (goal: under 0.100) %s\n' "help / generate" "$ratio" \
  "$(awk "BEGIN{print ($ratio < 0.1) ? \"met\" : \"NOT met\"}")"
