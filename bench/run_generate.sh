#!/usr/bin/env bash
# Benchmark of `quillstack-cli generate` (English pages) on the top-level
# wxWidgets headers and on generated class libraries, side by side with
# doxygen on the same headers (HTML only) and with the I/O floor `cp -r` of
# the tree we write. Prints a table with goal checks; never fails on time.
#
# usage: bench/run_generate.sh [BUILD_DIR]     (default: build/)
#   SIZES="1000 10000"  sizes of the generated libraries
#   RUNS=3              timed runs of generate and cp (best is kept); doxygen runs once
#
# A generated library is skipped when the disk cannot take its output: the
# chain bitmaps grow with the square of the inheritance depth, and the deep
# chains of the generated libraries make them very large. The estimate is
# printed either way.
set -euo pipefail
cd "$(dirname "$0")/.."
ROOT=$PWD
BUILD=${1:-$ROOT/build}
OUT=$ROOT/bench/out
WORK=$OUT/generate
RUNS=${RUNS:-3}
read -r -a SIZES <<<"${SIZES-1000 10000}"
# Disk left free beyond the estimated output (GB).
MARGIN_GB=${MARGIN_GB:-20}
mkdir -p "$OUT"
rm -rf "$WORK"
mkdir -p "$WORK"

# ---- prerequisites ------------------------------------------------------------
. bench/common.sh
bench_install libwxgtk3.2-dev doxygen
bench_build "$BUILD" quillstack-cli "$OUT/generate-build.log"
CLI=$BUILD/src/cli/quillstack-cli
PROJECT_FILE=$ROOT/tests/fixtures/model/new_project.qsp

# ---- inputs ---------------------------------------------------------------------
LABELS=()
HEADERS=()
WX=/usr/include/wx-3.2/wx
if compgen -G "$WX/*.h" >/dev/null; then
  mkdir -p "$WORK/wx-headers"
  ln -s "$WX"/*.h "$WORK/wx-headers/"
  LABELS+=("wx-3.2/wx/*.h")
  HEADERS+=("$WORK/wx-headers")
fi
for n in "${SIZES[@]}"; do
  LABELS+=("generated $n")
  HEADERS+=("$(bench_generated_library "$n")")
done

# Bytes of the chain bitmaps of a header folder, from the analysed model: a
# class with n names in its chain (itself, its base, the base's base while
# those are project classes, and the first outside base) gets a bitmap of
# (box + 20 n) x (20 + 30 n) pixels, 3 bytes each, rows padded to 4 bytes.
estimate_chain_bytes() {
  "$CLI" analyze "$1" --json | python3 -c '
import json, sys
classes = json.load(sys.stdin)["classes"]
first = {}
for c in classes:
    first.setdefault(c["m_strClassName"], c)
total = 0
for c in classes:
    chain = [c["m_strClassName"]]
    if c["m_listBaseClasses"]:
        name = c["m_strBaseClassName"]
        chain.append(name)
        while name in first and first[name]["m_strBaseClassName"] and first[name]["m_strBaseClassName"] not in chain:
            name = first[name]["m_strBaseClassName"]
            chain.append(name)
    n = len(chain)
    box = max([180] + [8 * len(x) + 20 for x in chain])
    total += ((box + 20 * n) * 3 + 3) // 4 * 4 * (20 + 30 * n) + 54
print(total)'
}

# "wall user sys maxrss_kb" of a command (output discarded).
timed() {
  /usr/bin/time -f '%e %U %S %M' -o "$WORK/time.txt" "$@" >/dev/null 2>>"$WORK/stderr.log" || echo "FAILED: $*" >>"$WORK/stderr.log"
  tail -n 1 "$WORK/time.txt"
}

# Best (smallest wall) of several "wall user sys maxrss" lines; the peak
# memory is the largest of all runs.
best_of() {
  awk 'NR == 1 || $1 < w { w = $1; u = $2; s = $3 } $4 > m { m = $4 } END { printf "%s %s %s %s", w, u, s, m }'
}

doxyfile() {
  cat <<EOF
PROJECT_NAME     = bench
INPUT            = "$1"
FILE_PATTERNS    = *.h
RECURSIVE        = NO
OUTPUT_DIRECTORY = "$2"
GENERATE_HTML    = YES
GENERATE_LATEX   = NO
HAVE_DOT         = NO
EXTRACT_ALL      = YES
EXTRACT_PRIVATE  = YES
QUIET            = YES
WARNINGS         = NO
WARN_IF_UNDOCUMENTED = NO
EOF
}

# ---- measure -------------------------------------------------------------------
RESULTS=()
for i in "${!LABELS[@]}"; do
  label=${LABELS[$i]}
  headers=${HEADERS[$i]}
  proj=$WORK/project-$i
  mkdir -p "$proj"
  ln -s "$headers" "$proj/Header Files"
  cp "$PROJECT_FILE" "$proj/bench.qsp"

  chain=$(estimate_chain_bytes "$proj")
  free=$(df -B1 --output=avail "$WORK" | tail -1)
  # The tree is written, copied once for the floor, and doxygen's output
  # lies beside them: room for three trees (the chart adds at most 4 GB).
  need=$(((chain + 4000000000) * 3 + MARGIN_GB * 1000000000))
  if [ "$need" -gt "$free" ]; then
    RESULTS+=("$label|skipped|$chain|$need|$free")
    continue
  fi

  gen=()
  for _ in $(seq "$RUNS"); do
    rm -rf "$proj/Output_Eng"
    sync
    gen+=("$(timed "$CLI" generate "$proj/bench.qsp" --language eng --title "Benchmark")")
  done
  gbest=$(printf '%s\n' "${gen[@]}" | best_of)
  status=ok
  if ! "$CLI" generate "$proj/bench.qsp" --language eng --title "Benchmark" >/dev/null 2>"$WORK/generate-$i.err"; then
    status="exit 1: $(head -c 200 "$WORK/generate-$i.err")"
  fi
  tree=$proj/Output_Eng/Htmls
  pages=$(find "$tree" -name '*.htm' | wc -l)
  bytes=$(du -sb "$tree" | cut -f1)
  bmpbytes=$(find "$tree" -name '*.bmp' -printf '%s\n' | awk '{ s += $1 } END { print s + 0 }')
  classes=$(find "$tree" -mindepth 1 -maxdepth 1 -type d ! -name Image2 | wc -l)

  cps=()
  for _ in $(seq "$RUNS"); do
    rm -rf "$WORK/copy"
    sync
    cps+=("$(timed cp -r "$tree" "$WORK/copy")")
  done
  rm -rf "$WORK/copy"
  cbest=$(printf '%s\n' "${cps[@]}" | best_of)

  rm -rf "$WORK/doxygen"
  mkdir -p "$WORK/doxygen"
  doxyfile "$headers" "$WORK/doxygen" >"$WORK/Doxyfile"
  sync
  dox=$(timed doxygen "$WORK/Doxyfile")
  doxbytes=$(du -sb "$WORK/doxygen" | cut -f1)
  rm -rf "$WORK/doxygen" "$proj/Output_Eng"

  RESULTS+=("$label|$status|$chain|$classes $pages $bytes $bmpbytes|$gbest|$cbest|$dox $doxbytes")
  printf '%s\n' "$label: generate ${gen[*]} / cp ${cps[*]} / doxygen $dox" >>"$OUT/generate-runs.log"
done

# ---- report --------------------------------------------------------------------
printf '%s\n' "${RESULTS[@]}" | awk -F'|' '
{
  n = NR; label[n] = $1; status[n] = $2; chain[n] = $3
  if ($2 == "skipped") { need[n] = $4; free[n] = $5; next }
  split($4, t, " "); classes[n] = t[1]; pages[n] = t[2]; bytes[n] = t[3]; bmp[n] = t[4]
  split($5, g, " "); gw[n] = g[1]; gu[n] = g[2] + g[3]; gm[n] = g[4] / 1024
  split($6, c, " "); cw[n] = c[1]
  split($7, d, " "); dw[n] = d[1]; dm[n] = d[4] / 1024; db[n] = d[5]
}
END {
  print "generate: best wall time of the runs; peak = largest resident set of any run. cp -r copies the"
  print "tree generate wrote (the I/O floor). doxygen: HTML only, EXTRACT_ALL, EXTRACT_PRIVATE, no dot."
  print ""
  printf "%-16s %7s %7s %9s %9s %8s %9s %8s %7s %8s %8s %9s %8s\n", "input", "classes", "pages", "tree MB",
    "bitmap MB", "gen s", "pages/s", "MB/s", "peak MB", "cp -r s", "doxy s", "doxy MB", "doxy pk"
  for (i = 1; i <= n; i++) {
    if (status[i] == "skipped") {
      printf "%-16s skipped: its chain bitmaps alone take %.1f GB; needs %.0f GB free, %.0f GB are\n", label[i],
        chain[i] / 1e9, need[i] / 1e9, free[i] / 1e9
      continue
    }
    printf "%-16s %7d %7d %9.1f %9.1f %8.2f %9.0f %8.1f %7.1f %8.2f %8.2f %9.1f %8.1f\n", label[i], classes[i],
      pages[i], bytes[i] / 1e6, bmp[i] / 1e6, gw[i], (gw[i] > 0) ? pages[i] / gw[i] : 0,
      (gw[i] > 0) ? bytes[i] / 1e6 / gw[i] : 0, gm[i], cw[i], dw[i], db[i] / 1e6, dm[i]
  }
  print ""
  print "goals"
  for (i = 1; i <= n; i++) {
    if (status[i] == "skipped") continue
    if (status[i] != "ok") printf "  %-16s generate failed: %s\n", label[i], status[i]
    limit = (label[i] ~ /^wx/) ? 64 : 200
    sd = (gw[i] > 0) ? dw[i] / gw[i] : 0
    sc = (cw[i] > 0) ? gw[i] / cw[i] : 0
    printf "  %-16s >= 5x faster than doxygen: %s (%.1fx); within 2x of cp -r: %s (%.2fx); peak < %d MB: %s (%.1f MB)\n",
      label[i], (sd >= 5) ? "ok" : "MISSED", sd, (sc <= 2) ? "ok" : "MISSED", sc, limit,
      (gm[i] < limit) ? "ok" : "MISSED", gm[i]
  }
}'
echo
echo "Runs: $OUT/generate-runs.log"
