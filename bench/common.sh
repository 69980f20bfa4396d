# Pieces the benchmark scripts share; sourced, not run. Expects ROOT (the
# repository) and OUT (bench/out) to be set and the current folder to be ROOT.

# Installs the named Debian packages when some are missing.
bench_install() {
  local need=() p SUDO=""
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || need+=("$p")
  done
  [ ${#need[@]} -eq 0 ] && return 0
  if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
  echo "Installing ${need[*]} (benchmark inputs and comparisons)"
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get install -y -q --no-install-recommends "${need[@]}" >/dev/null ||
    { $SUDO apt-get update -q >/dev/null && $SUDO apt-get install -y -q --no-install-recommends "${need[@]}" >/dev/null; }
}

# Configures BUILD when needed and builds TARGET, keeping the log in LOG.
bench_build() {
  local build=$1 target=$2 log=$3 GEN=()
  if [ ! -f "$build/CMakeCache.txt" ]; then
    if command -v ninja >/dev/null; then GEN=(-G Ninja); fi
    cmake -S . -B "$build" "${GEN[@]}" -DCMAKE_BUILD_TYPE=Release >/dev/null
  fi
  if ! cmake --build "$build" --target "$target" -j 2 >"$log" 2>&1; then
    cat "$log"
    exit 1
  fi
}

# Generates a library of size N with GENERATOR (default bench/gen_library.py:
# N classes, into $OUT/lib-N; another generator gen_NAME.py writes into
# $OUT/NAME-N) unless the one there was made by the same generators; prints
# its "Header Files" folder.
bench_generated_library() {
  local n=$1 gen=${2:-bench/gen_library.py} dir sum name
  name=$(basename "$gen" .py)
  name=${name#gen_}
  [ "$name" != library ] || name=lib
  dir=$OUT/$name-$n
  # gen_library.py too: the other generators build on it.
  sum=$(cat bench/gen_library.py "$gen" | sha1sum | cut -c1-12)
  if [ "$(cat "$dir/.stamp" 2>/dev/null)" != "$sum" ]; then
    rm -rf "$dir"
    python3 "$gen" "$n" "$dir" >/dev/null
    echo "$sum" >"$dir/.stamp"
  fi
  echo "$dir/Header Files"
}

# Links the top-level wxWidgets headers (only the .h files: the folder also
# holds sources) into $OUT/wx/"Header Files"; prints that folder, or nothing
# when the headers are not installed.
bench_wx_headers() {
  local wx=/usr/include/wx-3.2/wx
  compgen -G "$wx/*.h" >/dev/null || return 0
  rm -rf "$OUT/wx"
  mkdir -p "$OUT/wx/Header Files"
  ln -s "$wx"/*.h "$OUT/wx/Header Files/"
  echo "$OUT/wx/Header Files"
}

# Builds the command line of COMMIT in its own work tree
# ($OUT/compare/tree-COMMIT, built in its build-compare/); prints its path
# (and the build log on standard error when the build fails).
bench_commit_cli() {
  local commit=$1 tree=$OUT/compare/tree-$1
  mkdir -p "$OUT/compare"
  if [ ! -d "$tree" ]; then git worktree add --detach "$tree" "$commit" >/dev/null 2>&1; fi
  (cd "$tree" && bench_build build-compare quillstack-cli "$OUT/compare/build-$commit.log") >&2
  echo "$tree/build-compare/src/cli/quillstack-cli"
}
