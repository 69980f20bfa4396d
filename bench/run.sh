#!/usr/bin/env bash
# Benchmarks of the header analysis and the hierarchy queries on the top-level
# wxWidgets headers and on generated libraries of 1,000, 10,000 and 100,000
# classes. Prints a table with goal checks; never fails on time.
#
# usage: bench/run.sh [BUILD_DIR]     (default: build/)
set -euo pipefail
cd "$(dirname "$0")/.."
ROOT=$PWD
BUILD=${1:-$ROOT/build}
OUT=$ROOT/bench/out
RUNS=${RUNS:-3}
SIZES=(1000 10000 100000)
mkdir -p "$OUT"

# ---- prerequisites ------------------------------------------------------------
. bench/common.sh
bench_install libwxgtk3.2-dev
bench_build "$BUILD" bench_analysis "$OUT/build.log"
BENCH=$BUILD/bench/bench_analysis

# ---- inputs ---------------------------------------------------------------------
INPUTS=()
LABELS=()
WX=$(bench_wx_headers)
if [ -n "$WX" ]; then
  INPUTS+=("$WX")
  LABELS+=("wx-3.2/wx/*.h")
fi
for n in "${SIZES[@]}"; do
  INPUTS+=("$(bench_generated_library "$n")")
  LABELS+=("generated $n")
done

# Best of three warm reads of the same files by cat: "wall cpu" in seconds
# (cpu = user + system time of the processes).
cat_floor() {
  local out
  find "$1" -maxdepth 1 \( -type f -o -type l \) -print0 | xargs -0 cat >/dev/null
  out=$(
    TIMEFORMAT='%R %U %S'
    for _ in 1 2 3; do
      { time find "$1" -maxdepth 1 \( -type f -o -type l \) -print0 | xargs -0 cat >/dev/null; } 2>&1
    done
  )
  echo "$out" | awk 'NR == 1 || $1 < w { w = $1 } NR == 1 || $2 + $3 < c { c = $2 + $3 } END { printf "%.3f %.3f", w, c }'
}

# ---- measure -------------------------------------------------------------------
RESULTS=()
for i in "${!INPUTS[@]}"; do
  dir=${INPUTS[$i]}
  floor=$(cat_floor "$dir")
  line=$("$BENCH" "$dir" "$RUNS" | tee "$OUT/bench-$i.log" | grep '^RESULT')
  RESULTS+=("${LABELS[$i]}|$floor|${line#RESULT }")
done

# ---- report --------------------------------------------------------------------
printf '%s\n' "${RESULTS[@]}" | awk -F'|' '
function val(s, key,   n, i, kv, parts) {
  n = split(s, parts, " ")
  for (i = 1; i <= n; i++) { split(parts[i], kv, "="); if (kv[1] == key) return kv[2] }
  return ""
}
{
  label[NR] = $1; split($2, f, " "); floorw[NR] = f[1]; floorc[NR] = f[2]
  files[NR] = val($3, "files"); bytes[NR] = val($3, "bytes"); classes[NR] = val($3, "classes")
  anw[NR] = val($3, "analysis_s"); an[NR] = val($3, "analysis_cpu_s")
  quw[NR] = val($3, "queries_s"); qu[NR] = val($3, "queries_cpu_s"); peak[NR] = val($3, "peak_kb") / 1024
}
END {
  print "Times are best of several runs, as wall / processor seconds; the goals use processor time,"
  print "which other work on the machine disturbs least."
  print ""
  printf "%-17s %6s %7s %7s %15s %15s %6s %7s %15s %8s\n", "input", "files", "classes", "MB", "cat floor s",
    "analysis s", "ratio", "MB/s", "queries s", "peak MB"
  for (i = 1; i <= NR; i++) {
    mb = bytes[i] / 1e6
    ratio[i] = (floorc[i] > 0) ? an[i] / floorc[i] : 0
    printf "%-17s %6d %7d %7.2f %7.3f/%-7.3f %7.3f/%-7.3f %5.2fx %7.1f %7.4f/%-7.4f %8.1f\n", label[i], files[i],
      classes[i], mb, floorw[i], floorc[i], anw[i], an[i], ratio[i], (an[i] > 0) ? mb / an[i] : 0, quw[i], qu[i], peak[i]
  }
  print ""
  print "goals"
  for (i = 1; i <= NR; i++) {
    limit = 3 * bytes[i] / 1048576 + 30
    printf "  %-17s analysis <= 3x cat: %s (%.2fx); queries < analysis: %s; peak < 3x headers + 30 MB: %s (%.0f of %.0f MB)\n",
      label[i], (ratio[i] <= 3) ? "ok" : "MISSED", ratio[i], (qu[i] < an[i]) ? "ok" : "MISSED",
      (peak[i] < limit) ? "ok" : "MISSED", peak[i], limit
  }
  # Scaling between the generated sizes: time per byte (analysis) and per
  # class (queries) should stay flat; allow 2x drift per 10x of input.
  for (i = 2; i <= NR; i++) {
    if (label[i] !~ /^generated/ || label[i-1] !~ /^generated/) continue
    size = bytes[i] / bytes[i-1]; count = classes[i] / classes[i-1]
    ga = (an[i-1] > 0) ? an[i] / an[i-1] : 0; gq = (qu[i-1] > 0) ? qu[i] / qu[i-1] : 0
    printf "  scaling %s -> %s: input x%.1f, analysis x%.1f %s; classes x%.1f, queries x%.1f %s\n",
      label[i-1], label[i], size, ga, (ga <= 2 * size) ? "ok" : "MISSED", count, gq, (gq <= 2 * count) ? "ok" : "MISSED"
  }
}'
echo
echo "Details: $OUT/bench-*.log"
