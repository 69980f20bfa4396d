#!/usr/bin/env bash
# Benchmark of re-runs of `quillstack-cli generate` (English pages) and of
# `quillstack-cli watch`, on the top-level wxWidgets headers and on a
# generated class library, in one run so the figures share the machine's
# load: the full run (empty output folder), the run with nothing changed,
# the run after one header gained a member function, the watch latency from
# saving a header to the run's line (printed once its last page is written)
# and the peak memory of each. Prints a table with the ratios the goals name;
# never fails on time.
#
# usage: bench/run_rerun.sh [BUILD_DIR]     (default: build/)
#   SIZES="10000"   sizes of the generated libraries
#   RUNS=3          timed runs of each kind (best is kept; peak = largest)
#   WATCH_EDITS=5   edits timed under watch
#   SKIP_WX=1       leave the wxWidgets headers out
set -euo pipefail
cd "$(dirname "$0")/.."
ROOT=$PWD
BUILD=${1:-$ROOT/build}
OUT=$ROOT/bench/out
WORK=$OUT/rerun
RUNS=${RUNS:-3}
WATCH_EDITS=${WATCH_EDITS:-5}
read -r -a SIZES <<<"${SIZES-10000}"
mkdir -p "$OUT"
rm -rf "$WORK"
mkdir -p "$WORK"

. bench/common.sh
bench_install libwxgtk3.2-dev
bench_build "$BUILD" quillstack-cli "$OUT/rerun-build.log"
CLI=$BUILD/src/cli/quillstack-cli
PROJECT_FILE=$ROOT/tests/fixtures/model/new_project.qsp

# ---- inputs: copies, since the benchmark edits a header -------------------------
LABELS=()
SOURCES=()
WX=/usr/include/wx-3.2/wx
if [ "${SKIP_WX:-0}" != 1 ] && compgen -G "$WX/*.h" >/dev/null; then
  LABELS+=("wx-3.2/wx/*.h")
  SOURCES+=("$WX")
fi
for n in "${SIZES[@]}"; do
  LABELS+=("generated $n")
  SOURCES+=("$(bench_generated_library "$n")")
done

# "wall user sys maxrss_kb" of a command; its standard output goes to $2.
# The wall time is taken in microseconds around it by the shell itself, no
# process started for the clock (time's own has 10 ms steps, as long as a
# whole re-run of a small library).
timed() {
  local out=$1 t0 t1
  shift
  t0=$EPOCHREALTIME
  /usr/bin/time -f '%U %S %M' -o "$WORK/time.txt" "$@" >"$out" 2>>"$WORK/stderr.log" ||
    echo "FAILED: $*" >>"$WORK/stderr.log"
  t1=$EPOCHREALTIME
  echo "$(awk -v a="$t0" -v b="$t1" 'BEGIN { printf "%.4f", b - a }') $(tail -n 1 "$WORK/time.txt")"
}

# Best (smallest wall) of several "wall user sys maxrss" lines, with the
# largest peak of all.
best_of() {
  awk 'NR == 1 || $1 < w { w = $1; u = $2; s = $3 } $4 > m { m = $4 } END { printf "%s %s %s %s", w, u, s, m }'
}

# The header that gets the new member: the first with a "public:" line.
pick_header() {
  local f
  for f in "$1"/*.h; do
    if grep -q '^public:' "$f"; then
      echo "$f"
      return
    fi
  done
}

# Adds a member function after the first "public:" of the header.
add_member() {
  sed -i "0,/^public:/s//public:\n    void BenchAddedMember$2(int n);/" "$1"
}

now() { date +%s.%N; }

RESULTS=()
for i in "${!LABELS[@]}"; do
  label=${LABELS[$i]}
  proj=$WORK/project-$i
  mkdir -p "$proj/Header Files"
  cp "${SOURCES[$i]}"/*.h "$proj/Header Files/"
  cp "$PROJECT_FILE" "$proj/bench.qsp"
  header=$(pick_header "$proj/Header Files")
  cp "$header" "$WORK/header.orig"
  gen=("$CLI" generate "$proj/bench.qsp" --language eng --title Benchmark)

  full=()
  for _ in $(seq "$RUNS"); do
    rm -rf "$proj/Output_Eng"
    sync
    full+=("$(timed "$WORK/full.out" "${gen[@]}")")
  done
  same=()
  for _ in $(seq "$RUNS"); do
    same+=("$(timed "$WORK/same.out" "${gen[@]}")")
  done
  samecounts=$(tail -n 1 "$WORK/same.out")
  edit=()
  for r in $(seq "$RUNS"); do
    add_member "$header" "$r"
    edit+=("$(timed "$WORK/edit.out" "${gen[@]}")")
  done
  editcounts=$(tail -n 1 "$WORK/edit.out")
  cp "$WORK/header.orig" "$header"
  # A library whose hierarchy chart is too large for a BMP file ends with
  # status 1 every time; the other files are written all the same.
  "${gen[@]}" >/dev/null 2>>"$WORK/stderr.log" || true

  # Watch: save, then wait for the run's line.
  "$CLI" watch "$proj/bench.qsp" --language eng >"$WORK/watch.out" 2>>"$WORK/stderr.log" &
  watcher=$!
  lines() { grep -c '^\[' "$WORK/watch.out" || true; }
  for _ in $(seq 600); do [ "$(lines)" -ge 1 ] && break; sleep 0.1; done
  lat=()
  for r in $(seq "$WATCH_EDITS"); do
    before=$(lines)
    sleep 0.5
    t0=$(now)
    add_member "$header" "w$r"
    while [ "$(lines)" -le "$before" ]; do sleep 0.005; done
    t1=$(now)
    lat+=("$(echo "$t1 - $t0" | bc)")
  done
  kill -INT "$watcher"
  wait "$watcher" || true
  watchline=$(grep '^\[' "$WORK/watch.out" | tail -n 1)
  cp "$WORK/header.orig" "$header"

  fbest=$(printf '%s\n' "${full[@]}" | best_of)
  sbest=$(printf '%s\n' "${same[@]}" | best_of)
  ebest=$(printf '%s\n' "${edit[@]}" | best_of)
  latbest=$(printf '%s\n' "${lat[@]}" | sort -n | head -n 1)
  latmed=$(printf '%s\n' "${lat[@]}" | sort -n | awk '{ a[NR] = $1 } END { print a[int((NR + 1) / 2)] }')
  latmax=$(printf '%s\n' "${lat[@]}" | sort -n | tail -n 1)
  RESULTS+=("$label|$fbest|$sbest|$ebest|$samecounts|$editcounts|$latbest $latmed $latmax")
  {
    echo "$label: full ${full[*]} / no change ${same[*]} / one edit ${edit[*]} / watch ${lat[*]}"
    echo "  no change: $samecounts; one edit: $editcounts; last watch run: $watchline"
  } >>"$OUT/rerun-runs.log"
  rm -rf "$proj"
done

# ---- report --------------------------------------------------------------------
printf '%s\n' "${RESULTS[@]}" | awk -F'|' '
{
  n = NR; label[n] = $1; same[n] = $5; edit[n] = $6
  split($2, f, " "); fw[n] = f[1]; fc[n] = f[2] + f[3]; fm[n] = f[4] / 1024
  split($3, s, " "); sw[n] = s[1]; sc[n] = s[2] + s[3]; sm[n] = s[4] / 1024
  split($4, e, " "); ew[n] = e[1]; ec[n] = e[2] + e[3]; em[n] = e[4] / 1024
  split($7, l, " "); lb[n] = l[1]; lmed[n] = l[2]; lmax[n] = l[3]
}
END {
  print "Wall seconds (best of the runs) and CPU seconds (user + sys); peak = largest resident set."
  print "full: empty output folder. no change: the same project again. one edit: a header gained a"
  print "member function. watch: from saving the header to the run line (best / median / worst)."
  print ""
  printf "%-16s %9s %9s %9s %9s %9s %9s %22s\n", "input", "full s", "cpu s", "same s", "cpu s", "edit s", "cpu s",
    "watch s"
  for (i = 1; i <= n; i++)
    printf "%-16s %9.3f %9.2f %9.3f %9.2f %9.3f %9.2f %8.3f %6.3f %6.3f\n", label[i], fw[i], fc[i], sw[i], sc[i],
      ew[i], ec[i], lb[i], lmed[i], lmax[i]
  print ""
  printf "%-16s %9s %9s %9s\n", "peak MB", "full", "same", "edit"
  for (i = 1; i <= n; i++) printf "%-16s %9.1f %9.1f %9.1f\n", label[i], fm[i], sm[i], em[i]
  print ""
  print "goals"
  for (i = 1; i <= n; i++) {
    rs = (fw[i] > 0) ? sw[i] / fw[i] : 0; re = (fw[i] > 0) ? ew[i] / fw[i] : 0
    rcs = (fc[i] > 0) ? sc[i] / fc[i] : 0; rce = (fc[i] > 0) ? ec[i] / fc[i] : 0
    mem = (fm[i] > 0) ? (((sm[i] > em[i]) ? sm[i] : em[i]) / fm[i] - 1) * 100 : 0
    printf "  %s\n", label[i]
    printf "    no change <= 10%% of full: %s (wall %.1f%%, cpu %.1f%%): %s\n", (rs <= 0.10) ? "ok" : "MISSED",
      rs * 100, rcs * 100, same[i]
    printf "    one edit <= 15%% of full:  %s (wall %.1f%%, cpu %.1f%%): %s\n", (re <= 0.15) ? "ok" : "MISSED",
      re * 100, rce * 100, edit[i]
    if (label[i] ~ /^wx/)
      printf "    watch save -> last page < 1 s: %s (worst %.3f s)\n", (lmax[i] < 1) ? "ok" : "MISSED", lmax[i]
    printf "    peak <= 10%% above full: %s (%+.1f%%)\n", (mem <= 10) ? "ok" : "MISSED", mem
  }
}'
echo
echo "Runs: $OUT/rerun-runs.log"
