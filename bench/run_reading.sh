#!/usr/bin/env bash
# Header reading of a base commit (before) against the current build (after),
# on the top-level wxWidgets headers and on a generated library written in
# today's C++ (bench/gen_modern_library.py). Both sides write the class model
# of each input with `quillstack-cli analyze FOLDER --json`; a table gives for
# each input, kind of record and side:
#
#   records       class, function and variable records
#   not names     records whose name is not an identifier, ~identifier,
#                 operator... or a class name with template arguments
#   identifiers   records named by an identifier before, and how many of them
#                 are kept after: the same kind, class, header, name, type or
#                 return type, parameters, page name, access and marks
#
# Records are matched as multisets of those fields (bench/reading_counts.py),
# not by their position, which a record gained or lost before them would
# shift, nor by declaration text, which is not what the pages show. The
# records not kept and the names that are still not names are listed in
# bench/out/reading/details-*.txt.
# Then the analysis time of the wxWidgets headers, best of RUNS for each side
# (runs alternate, so both share the machine's load), and their ratio
# (goal: after within 10 % of before). Never fails on time.
#
# usage: bench/run_reading.sh [BASE] [BUILD_DIR]   (default: 6b5046a, build/)
#   RUNS=5        timed analyses of each side
#   HEADERS=300   headers of the generated library
set -euo pipefail
cd "$(dirname "$0")/.."
ROOT=$PWD
BASE=$(git rev-parse --short "${1:-6b5046a}")
BUILD=${2:-$ROOT/build}
OUT=$ROOT/bench/out
WORK=$OUT/reading
RUNS=${RUNS:-5}
HEADERS=${HEADERS:-300}
mkdir -p "$WORK"

. bench/common.sh
bench_install libwxgtk3.2-dev
bench_build "$BUILD" quillstack-cli "$OUT/reading-build.log"
AFTER=$BUILD/src/cli/quillstack-cli
BEFORE=$(bench_commit_cli "$BASE")

LABELS=()
INPUTS=()
WX=$(bench_wx_headers)
if [ -n "$WX" ]; then
  LABELS+=("wx-3.2/wx/*.h")
  INPUTS+=("$WX")
fi
LABELS+=("modern $HEADERS headers")
INPUTS+=("$(bench_generated_library "$HEADERS" bench/gen_modern_library.py)")

# ---- the records ----------------------------------------------------------------
printf 'Header reading of %s (before) and of the build in %s (after).\n\n' "$BASE" "$BUILD"
printf '%-22s %-9s %17s %17s %17s %26s\n' "" "" "records" "not names" "identifiers" "read right before"
printf '%-22s %-9s %8s %8s %8s %8s %8s %8s %8s %8s %8s\n' "input" "kind" "before" "after" "before" "after" "before" \
  "kept" "records" "kept" "renumb."
for i in "${!INPUTS[@]}"; do
  "$BEFORE" analyze "${INPUTS[$i]}" --json >"$WORK/before-$i.json" 2>"$WORK/before-$i.err"
  "$AFTER" analyze "${INPUTS[$i]}" --json >"$WORK/after-$i.json" 2>"$WORK/after-$i.err"
  python3 bench/reading_counts.py "${LABELS[$i]}" "$WORK/before-$i.json" "$WORK/after-$i.json" \
    --details "$WORK/details-$i.txt"
done
echo
echo "Records not kept and names still not names: $WORK/details-*.txt"

# ---- the time -------------------------------------------------------------------
[ -n "$WX" ] || exit 0
# Wall seconds of one analysis, taken by the shell's own clock.
analysis_time() {
  local t0=$EPOCHREALTIME
  "$1" analyze "$WX" --json >/dev/null 2>&1
  awk -v a="$t0" -v b="$EPOCHREALTIME" 'BEGIN { printf "%.4f", b - a }'
}
before="" after=""
for _ in $(seq "$RUNS"); do
  t=$(analysis_time "$BEFORE")
  before=$(awk -v t="$t" -v b="$before" 'BEGIN { print (b == "" || t < b) ? t : b }')
  t=$(analysis_time "$AFTER")
  after=$(awk -v t="$t" -v b="$after" 'BEGIN { print (b == "" || t < b) ? t : b }')
done
echo
echo "analyze wx-3.2/wx/*.h --json > /dev/null, best of $RUNS:"
awk -v b="$before" -v a="$after" 'BEGIN {
  r = a / b
  printf "  before %.3f s, after %.3f s, after / before %.3f (goal: within 1.10) %s\n", b, a, r,
    (r <= 1.10) ? "met" : "NOT met"
}'
