#!/usr/bin/env bash
# Speed of the commands that copy files into a project, against cp of the
# same files: add-folder with a folder of 10,000 headers, and import of a
# Visual C++ project (.dsp) that lists 5,000 files. Prints best-of-N wall and
# processor seconds and the ratio to cp (goal: within 2x); never fails on time.
#
# usage: bench/run_project.sh [BUILD_DIR]     (default: build/)
set -euo pipefail
cd "$(dirname "$0")/.."
ROOT=$PWD
BUILD=${1:-$ROOT/build}
OUT=$ROOT/bench/out/project
RUNS=${RUNS:-3}
HEADERS=${HEADERS:-10000}
LISTED=${LISTED:-5000}
mkdir -p "$OUT"

. bench/common.sh
bench_build "$BUILD" quillstack-cli "$OUT/build.log"
CLI=$BUILD/src/cli/quillstack-cli
# The recent-projects list of these runs stays out of the user's settings.
export XDG_CONFIG_HOME=$OUT/cfg

# ---- inputs: headers of about 2 KB, and a .dsp with half headers, half sources
STAMP="$HEADERS $LISTED v1"
if [ "$(cat "$OUT/.stamp" 2>/dev/null)" != "$STAMP" ]; then
  rm -rf "$OUT/headers" "$OUT/vc"
  python3 - "$OUT" "$HEADERS" "$LISTED" <<'PY'
import os, sys
out, headers, listed = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
body = "".join("\tvirtual void Member%d(int nValue, LPCTSTR lpszText); // Does thing %d\n" % (i, i) for i in range(24))
def header(name):
    return "class %s : public CObject\n{\npublic:\n%s};\n" % (name, body)
os.makedirs(out + "/headers")
for i in range(headers):
    with open("%s/headers/Class%05d.h" % (out, i), "w") as f:
        f.write(header("CClass%05d" % i))
os.makedirs(out + "/vc/src")
lines = ["# Microsoft Developer Studio Project File - Name=\"Big\"\r\n", "# Begin Project\r\n"]
for group, ext in (("Header Files", "h"), ("Source Files", "cpp")):
    lines.append("# Begin Group \"%s\"\r\n" % group)
    for i in range(listed // 2):
        name = "Unit%05d.%s" % (i, ext)
        with open("%s/vc/src/%s" % (out, name), "w") as f:
            f.write(header("CUnit%05d" % i) if ext == "h" else "#include \"Unit%05d.h\"\n%s" % (i, "// code\n" * 60))
        lines.append("# Begin Source File\r\n\r\nSOURCE=.\\src\\%s\r\n# End Source File\r\n" % name)
    lines.append("# End Group\r\n")
lines.append("# End Project\r\n")
with open(out + "/vc/Big.dsp", "w", newline="") as f:
    f.write("".join(lines))
PY
  echo "$STAMP" >"$OUT/.stamp"
fi

# Best of RUNS: "wall cpu" seconds of a command run after a preparation step
# that is not timed (making a fresh destination).
best() {
  local prepare=$1 run=$2 out
  out=$(
    TIMEFORMAT='%R %U %S'
    for _ in $(seq "$RUNS"); do
      eval "$prepare" >/dev/null 2>&1
      { time eval "$run" >/dev/null 2>"$OUT/last.err"; } 2>&1 | tail -1
    done
  )
  echo "$out" | awk 'NR == 1 || $1 < w { w = $1 } NR == 1 || $2 + $3 < c { c = $2 + $3 } END { printf "%.3f %.3f", w, c }'
}

fresh_project() {
  rm -rf "$OUT/work" "$OUT/cfg"
  "$CLI" new "$OUT/work" Bench >/dev/null
}
P=$OUT/work/Bench/Bench.qsp
cat "$OUT"/headers/*.h "$OUT"/vc/src/* >/dev/null  # warm the page cache

ADD_CP=$(best "rm -rf '$OUT/cp' && mkdir -p '$OUT/cp'" "cp '$OUT'/headers/*.h '$OUT/cp/'")
ADD_QS=$(best fresh_project "'$CLI' add-folder '$P' '$OUT/headers' --types .h")
ADD_COUNT=$(find "$OUT/work/Bench/Header Files" -type f | wc -l)

IMP_CP=$(best "rm -rf '$OUT/cp' && mkdir -p '$OUT/cp/h' '$OUT/cp/c'" \
  "cp '$OUT'/vc/src/*.h '$OUT/cp/h/' && cp '$OUT'/vc/src/*.cpp '$OUT/cp/c/'")
IMP_QS=$(best fresh_project "'$CLI' import '$P' '$OUT/vc/Big.dsp'")
IMP_COUNT=$(find "$OUT/work/Bench/Header Files" "$OUT/work/Bench/Source Code" -type f | wc -l)

report() {
  local label=$1 files=$2 cp=$3 qs=$4
  read -r cpw cpc <<<"$cp"
  read -r qsw qsc <<<"$qs"
  awk -v l="$label" -v n="$files" -v cw="$cpw" -v cc="$cpc" -v qw="$qsw" -v qc="$qsc" 'BEGIN {
    rw = (cw > 0) ? qw / cw : 0; rc = (cc > 0) ? qc / cc : 0
    printf "%-34s %6d   cp %6.3f / %-6.3f   quillstack-cli %6.3f / %-6.3f   ratio %4.2fx wall, %4.2fx cpu   %s\n",
      l, n, cw, cc, qw, qc, rw, rc, (rw <= 2) ? "goal ok" : "goal MISSED"
  }'
}
echo "Best of $RUNS runs, wall / processor seconds; goal: within 2x of cp (wall)."
report "add-folder ($HEADERS headers)" "$ADD_COUNT" "$ADD_CP" "$ADD_QS"
report "import (.dsp listing $LISTED files)" "$IMP_COUNT" "$IMP_CP" "$IMP_QS"
