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

# Generates the library of N classes into $OUT/lib-N unless the one there was
# made by the same generator; prints its "Header Files" folder.
bench_generated_library() {
  local n=$1 dir=$OUT/lib-$1 sum
  sum=$(sha1sum bench/gen_library.py | cut -c1-12)
  if [ "$(cat "$dir/.stamp" 2>/dev/null)" != "$sum" ]; then
    rm -rf "$dir"
    python3 bench/gen_library.py "$n" "$dir" >/dev/null
    echo "$sum" >"$dir/.stamp"
  fi
  echo "$dir/Header Files"
}
