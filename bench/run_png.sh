#!/usr/bin/env bash
# PNG charts against BMP charts. `quillstack-cli generate` (English pages) on
# the top-level wxWidgets headers once with each image format: size of the
# whole tree and of the hierarchy chart, time and peak memory. Then the
# 10,000-class generated library, whose hierarchy chart passes the limits of
# a BMP file, written with PNG charts: the chart's pixel size and file size,
# the run's time and peak memory. Last, bench_chart_png times the wx chart
# alone with several PNG compression settings. Prints figures with the goal
# checks; never fails on time.
#
# usage: bench/run_png.sh [BUILD_DIR]     (default: build/)
#   RUNS=3   timed runs of each wx generate (best is kept)
set -euo pipefail
cd "$(dirname "$0")/.."
ROOT=$PWD
BUILD=${1:-$ROOT/build}
OUT=$ROOT/bench/out
WORK=$OUT/png
RUNS=${RUNS:-3}
mkdir -p "$OUT"
rm -rf "$WORK"
mkdir -p "$WORK"

. bench/common.sh
bench_install libwxgtk3.2-dev
bench_build "$BUILD" quillstack-cli "$OUT/png-build.log"
bench_build "$BUILD" bench_chart_png "$OUT/png-build.log"
CLI=$BUILD/src/cli/quillstack-cli
PROJECT_FILE=$ROOT/tests/fixtures/model/new_project.qsp

# "wall user sys maxrss_kb" of a command (output discarded).
timed() {
  /usr/bin/time -f '%e %U %S %M' -o "$WORK/time.txt" "$@" >/dev/null 2>>"$WORK/stderr.log" || echo "FAILED: $*" >>"$WORK/stderr.log"
  tail -n 1 "$WORK/time.txt"
}
# Best wall time, largest peak and least processor time (user + sys) of
# several "wall user sys maxrss" lines. On a machine shared with other work
# the processor time is the steadier figure.
best_of() {
  awk 'NR == 1 || $1 < w { w = $1 } $4 > m { m = $4 } NR == 1 || $2 + $3 < c { c = $2 + $3 }
       END { printf "%s %s %s", w, m, c }'
}
# "WIDTHxHEIGHT" of a PNG file, from its header.
png_size() {
  python3 -c 'import struct, sys; d = open(sys.argv[1], "rb").read(24); print("%dx%d" % struct.unpack(">II", d[16:24]))' "$1"
}
project() {
  mkdir -p "$WORK/$1"
  ln -s "$2" "$WORK/$1/Header Files"
  cp "$PROJECT_FILE" "$WORK/$1/bench.qsp"
  echo "$WORK/$1"
}

# ---- wx headers, BMP and PNG ----------------------------------------------------
WX=/usr/include/wx-3.2/wx
mkdir -p "$WORK/wx-headers"
ln -s "$WX"/*.h "$WORK/wx-headers/"
proj=$(project wx "$WORK/wx-headers")
declare -A TIME PEAK CPU TREE IMAGES CHART
for fmt in bmp png; do
  runs=()
  for _ in $(seq "$RUNS"); do
    rm -rf "$proj/Output_Eng"
    sync
    runs+=("$(timed "$CLI" generate "$proj/bench.qsp" --language eng --title Benchmark --image-format $fmt)")
  done
  read -r TIME[$fmt] PEAK[$fmt] CPU[$fmt] <<<"$(printf '%s\n' "${runs[@]}" | best_of)"
  tree=$proj/Output_Eng/Htmls
  TREE[$fmt]=$(du -sb "$tree" | cut -f1)
  IMAGES[$fmt]=$(find "$tree/Image2" -name "*.$fmt" -printf '%s\n' | awk '{ s += $1 } END { print s + 0 }')
  CHART[$fmt]=$(stat -c %s "$tree/Image2/A_Hierarchy_Chart.$fmt")
  [ "$fmt" = png ] && WXCHART=$(png_size "$tree/Image2/A_Hierarchy_Chart.png")
  printf 'wx %s: %s\n' "$fmt" "${runs[*]}" >>"$OUT/png-runs.log"
done
rm -rf "$proj/Output_Eng"

# ---- the 10,000-class library, PNG ----------------------------------------------
lib=$(bench_generated_library 10000)
proj10=$(project lib10k "$lib")
sync
read -r W10 P10 C10 <<<"$(timed "$CLI" generate "$proj10/bench.qsp" --language eng --title Benchmark --image-format png | best_of)"
chart10=$proj10/Output_Eng/Htmls/Image2/A_Hierarchy_Chart.png
if [ -f "$chart10" ]; then
  SIZE10=$(png_size "$chart10")
  BYTES10=$(stat -c %s "$chart10")
else
  SIZE10="not written"
  BYTES10=0
fi
TREE10=$(du -sb "$proj10/Output_Eng/Htmls" | cut -f1)
rm -rf "$proj10/Output_Eng"

# ---- report -----------------------------------------------------------------------
awk -v tb="${TREE[bmp]}" -v tp="${TREE[png]}" -v ib="${IMAGES[bmp]}" -v ip="${IMAGES[png]}" \
  -v cb="${CHART[bmp]}" -v cp="${CHART[png]}" -v wb="${TIME[bmp]}" -v wp="${TIME[png]}" \
  -v mb="${PEAK[bmp]}" -v mp="${PEAK[png]}" -v ub="${CPU[bmp]}" -v up="${CPU[png]}" -v px="$WXCHART" \
  -v s10="$SIZE10" -v b10="$BYTES10" -v w10="$W10" -v m10="$P10" -v c10="$C10" -v t10="$TREE10" 'BEGIN {
  print "wx-3.2/wx/*.h, English pages; best wall time of the runs, peak = largest resident set"
  printf "%-5s %12s %12s %14s %8s %8s %8s\n", "", "tree bytes", "image bytes", "chart bytes", "gen s", "cpu s",
    "peak MB"
  printf "%-5s %12d %12d %14d %8.2f %8.2f %8.1f\n", "bmp", tb, ib, cb, wb, ub, mb / 1024
  printf "%-5s %12d %12d %14d %8.2f %8.2f %8.1f\n", "png", tp, ip, cp, wp, up, mp / 1024
  printf "chart %s pixels\n\n", px
  print "generated library of 10,000 classes, English pages, PNG charts (one run)"
  printf "chart %s pixels, %d bytes; run %.2f s (cpu %.2f s), peak %.1f MB, tree %.1f MB\n\n", s10, b10, w10,
    c10, m10 / 1024, t10 / 1e6
  print "goals"
  printf "  tree >= 20x smaller: %s (%.1fx; the images alone %.1fx)\n", (tb / tp >= 20) ? "ok" : "MISSED", tb / tp,
    ib / ip
  printf "  chart >= 50x smaller: %s (%.1fx)\n", (cb / cp >= 50) ? "ok" : "MISSED", cb / cp
  printf "  time with PNG <= 1.5x BMP: %s (wall %.2fx, cpu %.2fx)\n", (wp <= 1.5 * wb) ? "ok" : "MISSED", wp / wb,
    up / ub
  printf "  peak with PNG < 64 MB: %s (%.1f MB)\n", (mp / 1024 < 64) ? "ok" : "MISSED", mp / 1024
}'
echo
echo "The wx hierarchy chart alone, by compression setting (bench_chart_png, best of $RUNS):"
mkdir -p "$WORK/chart"
"$BUILD/bench/bench_chart_png" "$WORK/wx-headers" "$WORK/chart" "$RUNS"
echo
echo "Runs: $OUT/png-runs.log"
