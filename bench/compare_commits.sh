#!/usr/bin/env bash
# Byte comparison of the output of two commits: builds the command line of
# each commit in its own work tree (bench_commit_cli), makes the same
# project of a header folder with both, generates every language with both
# and compares the trees (pages, charts, help project files) byte for byte.
# Prints the differing files (none: "identical") and exits 1 when some differ.
#
# usage: bench/compare_commits.sh OLD NEW [HEADER_FOLDER]
#        (default folder: the top-level wxWidgets headers, Debian's libwxgtk3.2-dev)
set -euo pipefail
cd "$(dirname "$0")/.."
ROOT=$PWD
OUT=$ROOT/bench/out
source bench/common.sh
OLD=$(git rev-parse --short "$1")
NEW=$(git rev-parse --short "$2")
HEADERS=${3:-/usr/include/wx-3.2/wx}
[ -n "${3:-}" ] || bench_install libwxgtk3.2-dev
WORK=$OUT/compare
mkdir -p "$WORK"

run_commit() {  # commit cli -> output tree in $WORK/out-<commit>
  local commit=$1 cli=$2 dir=$WORK/out-$1 lang
  rm -rf "$dir"
  mkdir -p "$dir"
  HOME=$dir/home "$cli" new "$dir" p --title Compare --language eng "$HEADERS"/*.h >/dev/null
  for lang in eng chs cht; do
    HOME=$dir/home "$cli" generate "$dir/p/p.qsp" --language "$lang" >"$dir/generate-$lang.log" 2>&1 ||
      { echo "$commit: generate $lang failed"; tail -3 "$dir/generate-$lang.log"; exit 1; }
    HOME=$dir/home "$cli" help-project "$dir/p/p.qsp" >/dev/null 2>&1 || true
  done
}

OLD_CLI=$(bench_commit_cli "$OLD")
NEW_CLI=$(bench_commit_cli "$NEW")
run_commit "$OLD" "$OLD_CLI"
run_commit "$NEW" "$NEW_CLI"
echo "compared $OLD and $NEW on $(ls "$HEADERS"/*.h | wc -l) headers of $HEADERS:"
cd "$WORK"
# The run record and the header cache are the program's own, not output.
files=$(find "out-$OLD/p" -type f -not -name '*.qsp' -not -name '.quillstack-run' -not -name '.quillstack-headers' |
  wc -l)
if diff -rq -x '.quillstack-run' -x '.quillstack-headers' -x '*.qsp' "out-$OLD/p" "out-$NEW/p"; then
  echo "identical ($files files)"
else
  exit 1
fi
