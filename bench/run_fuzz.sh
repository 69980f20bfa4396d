#!/usr/bin/env bash
# Runs every libFuzzer target of fuzz/ for a while (default 600 s each, one
# after the other, at low priority) through scripts/fuzz.sh and prints a table
# of the figures: runs, runs per second, coverage (edges), features, corpus
# size and findings (crash, leak and time-out inputs left in build-fuzz/).
# Never fails on figures; exits 1 only when a target found something.
#
# usage: bench/run_fuzz.sh [SECONDS] [TARGET...]
set -euo pipefail
cd "$(dirname "$0")/.."
SECONDS_EACH=${1:-600}
shift || true
OUT=bench/out/fuzz
mkdir -p "$OUT"

TARGETS=("$@")
if [ ${#TARGETS[@]} -eq 0 ]; then
  for src in fuzz/*.cpp; do TARGETS+=("$(basename "$src" .cpp)"); done
fi

printf '%-22s %8s %10s %8s %8s %8s %8s %s\n' target seconds runs runs/s cov ft corpus findings
status=0
for name in "${TARGETS[@]}"; do
  log=$OUT/$name.log
  before=$(ls build-fuzz 2>/dev/null | grep -cE '^(crash|leak|timeout)-' || true)
  nice -n 10 scripts/fuzz.sh "$name" "$SECONDS_EACH" >"$log" 2>&1 || status=1
  after=$(ls build-fuzz 2>/dev/null | grep -cE '^(crash|leak|timeout)-' || true)
  runs=$(grep -oE 'stat::number_of_executed_units: [0-9]+' "$log" | tail -1 | grep -oE '[0-9]+$' || echo 0)
  # libFuzzer's own average counts from its last restart; runs over the time is the whole run's.
  rate=$((runs / SECONDS_EACH))
  last=$(grep -E '^#[0-9]+' "$log" | tail -1 || true)
  cov=$(grep -oE 'cov: [0-9]+' <<<"$last" | grep -oE '[0-9]+' || echo 0)
  ft=$(grep -oE 'ft: [0-9]+' <<<"$last" | grep -oE '[0-9]+' || echo 0)
  corp=$(grep -oE 'corp: [0-9]+' <<<"$last" | grep -oE '[0-9]+' || echo 0)
  printf '%-22s %8s %10s %8s %8s %8s %8s %s\n' "$name" "$SECONDS_EACH" "$runs" "$rate" "$cov" "$ft" "$corp" \
    "$((after - before))"
done
echo "logs in $OUT/; findings (if any) in build-fuzz/"
exit $status
