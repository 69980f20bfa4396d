#!/usr/bin/env bash
# Speed of `quillstack-cli help-project` against `generate` on the same
# project: the top-level wxWidgets headers (English pages, about 19,000
# files). Both are timed best of RUNS, each run after `sync`, so neither pays
# for the other's writes still on their way to disk. Goal: the help files in
# under a tenth of the generation time. Then the help project is compiled
# with chmcmd (Debian fp-utils) and the compiled file listed with chmls: the
# pages on disk, the pages in the CHM and those left out (goal: none). Never
# fails on time.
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

# ---- the compiled help: every page in the CHM -------------------------------------
bench_install fp-utils
t0=$EPOCHREALTIME
if "$CLI" help-project "$PROJECT" --compile >"$WORK/compile.log" 2>&1; then compiled=yes; else compiled=NO; fi
compile_s=$(awk -v a="$t0" -v b="$EPOCHREALTIME" 'BEGIN { printf "%.1f", b - a }')
# The pages as the help project names them: below the language folder.
(cd "$WORK/Wx/Output_Eng" && find Htmls -type f -name '*.htm' | sort) >"$WORK/pages-disk.txt"
chm=$WORK/Wx/Output_Eng/Wx.chm
if [ -f "$chm" ]; then
  chmls --no-page -n list "$chm" 2>/dev/null | sed -n 's|^/\(Htmls/.*\.htm\)$|\1|p' | sort >"$WORK/pages-chm.txt"
else
  : >"$WORK/pages-chm.txt"
fi
missing=$(comm -23 "$WORK/pages-disk.txt" "$WORK/pages-chm.txt" | wc -l)
echo
printf '%-34s %8s  (%s s; %s)\n' "help compile succeeded" "$compiled" "$compile_s" "$WORK/compile.log"
printf '%-34s %8s\n' "pages on disk" "$(wc -l <"$WORK/pages-disk.txt")"
printf '%-34s %8s\n' "pages in the CHM" "$(wc -l <"$WORK/pages-chm.txt")"
printf '%-34s %8s  (goal: 0) %s\n' "pages on disk not in the CHM" "$missing" \
  "$([ "$missing" -eq 0 ] && [ "$compiled" = yes ] && echo met || echo "NOT met")"
comm -23 "$WORK/pages-disk.txt" "$WORK/pages-chm.txt" | head -5 | sed 's/^/  /'
