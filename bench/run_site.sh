#!/usr/bin/env bash
# The browser site against the English page set with PNG charts, on the
# top-level wxWidgets headers and on the 10,000-class generated library, in
# one run so the figures share the machine's load: time and peak memory of a
# full run of each (fresh folders), the bytes of each tree, the site's
# no-change re-run, and the search index's bytes per symbol. Prints a table
# with the ratios the goals name; never fails on time.
#
# usage: bench/run_site.sh [BUILD_DIR]     (default: build/)
#   RUNS=3          timed runs of each kind (best is kept; peak = largest)
#   SIZES="10000"   sizes of the generated libraries ("" for none)
set -euo pipefail
cd "$(dirname "$0")/.."
ROOT=$PWD
BUILD=${1:-$ROOT/build}
OUT=$ROOT/bench/out
WORK=$OUT/site
RUNS=${RUNS:-3}
read -r -a SIZES <<<"${SIZES-10000}"
mkdir -p "$OUT"
rm -rf "$WORK"
mkdir -p "$WORK"

. bench/common.sh
bench_install libwxgtk3.2-dev
bench_build "$BUILD" quillstack-cli "$OUT/site-build.log"
CLI=$BUILD/src/cli/quillstack-cli
PROJECT_FILE=$ROOT/tests/fixtures/model/new_project.qsp

# "wall user sys maxrss_kb" of a command (output discarded).
timed() {
  /usr/bin/time -f '%e %U %S %M' -o "$WORK/time.txt" "$@" >/dev/null 2>>"$WORK/stderr.log" ||
    echo "FAILED: $*" >>"$WORK/stderr.log"
  tail -n 1 "$WORK/time.txt"
}
# Best wall time and largest peak of several "wall user sys maxrss" lines.
best_of() { awk 'NR == 1 || $1 < w { w = $1 } $4 > m { m = $4 } END { printf "%s %s\n", w, m }'; }
project() {
  mkdir -p "$WORK/$1"
  ln -s "$2" "$WORK/$1/Header Files"
  cp "$PROJECT_FILE" "$WORK/$1/bench.qsp"
  echo "$WORK/$1"
}

LABELS=()
FOLDERS=()
WX=/usr/include/wx-3.2/wx
if compgen -G "$WX/*.h" >/dev/null; then
  mkdir -p "$WORK/wx-headers"
  ln -s "$WX"/*.h "$WORK/wx-headers/"
  LABELS+=("wx-3.2/wx/*.h")
  FOLDERS+=("$WORK/wx-headers")
fi
for n in "${SIZES[@]}"; do
  LABELS+=("generated $n classes")
  FOLDERS+=("$(bench_generated_library "$n")")
done

printf '%-22s %9s %9s %6s %10s %10s %6s %9s %9s %7s %9s %8s\n' input "png run" "site run" ratio "png tree" \
  "site tree" ratio "site peak" "no-change" ratio "symbols" "B/symbol"
for i in "${!LABELS[@]}"; do
  proj=$(project "case$i" "${FOLDERS[$i]}")
  pngs=() sites=() agains=()
  for ((r = 0; r < RUNS; r++)); do
    rm -rf "$proj/Output_Eng" "$proj/Site_Eng"
    pngs+=("$(timed "$CLI" generate "$proj/bench.qsp" --image-format png)")
    sites+=("$(timed "$CLI" generate "$proj/bench.qsp" --site)")
    agains+=("$(timed "$CLI" generate "$proj/bench.qsp" --site)")
  done
  read -r png_t png_m < <(printf '%s\n' "${pngs[@]}" | best_of)
  read -r site_t site_m < <(printf '%s\n' "${sites[@]}" | best_of)
  read -r again_t again_m < <(printf '%s\n' "${agains[@]}" | best_of)
  png_bytes=$(du -sb "$proj/Output_Eng/Htmls" | cut -f1)
  site_bytes=$(du -sb "$proj/Site_Eng" | cut -f1)
  read -r symbols per_symbol < <(python3 - "$proj/Site_Eng/search-index.js" <<'EOF'
import json, os, sys
text = open(sys.argv[1], encoding="utf-8").read()
data = json.loads(text[text.index("(") + 1:text.rindex(")")])
symbols = len(data["c"]) + len(data["m"]) // 2
print(symbols, "%.1f" % (os.path.getsize(sys.argv[1]) / max(symbols, 1)))
EOF
)
  printf '%-22s %8ss %8ss %6s %9sM %9sM %6s %8sM %8ss %6s%% %9s %8s\n' "${LABELS[$i]}" "$png_t" "$site_t" \
    "$(awk -v a="$site_t" -v b="$png_t" 'BEGIN { printf "%.2f", a / b }')" \
    "$(awk -v b="$png_bytes" 'BEGIN { printf "%.1f", b / 1e6 }')" \
    "$(awk -v b="$site_bytes" 'BEGIN { printf "%.1f", b / 1e6 }')" \
    "$(awk -v a="$site_bytes" -v b="$png_bytes" 'BEGIN { printf "%.2f", a / b }')" \
    "$(awk -v m="$site_m" 'BEGIN { printf "%.1f", m / 1024 }')" "$again_t" \
    "$(awk -v a="$again_t" -v b="$site_t" 'BEGIN { printf "%.0f", 100 * a / b }')" "$symbols" "$per_symbol"
done
echo
echo "Goals (wx): site run <= png run (ratio <= 1), site tree <= 1/3 of the png tree (ratio <= 0.33),"
echo "peak <= 64 MB, no-change re-run <= 10 % of a full site run, index <= 60 bytes per symbol."
if [ -s "$WORK/stderr.log" ]; then
  echo "stderr of the runs: $WORK/stderr.log"
fi
