# Sourced by the benchmark scripts (benchmark-payload.sh,
# benchmark-uninstall.sh): one warm Wine prefix, programs timed inside it,
# a statistics responder on a port of the benchmarks' own.
#
#   bench_prefix DIR         a fresh copy of the booted template in DIR,
#                            environment exported, wineserver kept alive
#   bench_statistics PORT    starts the responder (ended by bench_cleanup)
#   bench_measure CWD HELPER EXE LINE
#                            runs EXE (a host path, or a Windows path such
#                            as C:\...) with the exact command line LINE from
#                            host folder CWD through the test helper; prints
#                            "ms peak_ws_bytes"; a non-zero exit stops all
#   bench_counters CWD HELPER EXE LINE
#                            the same, printing "ms peak_ws_bytes peak_private_bytes"
#   bench_median N...        the median
#   bench_machine            cores, load, Wine version
#   bench_cleanup            stops what the functions above started
# Measurement only: nothing here checks the figures.

bench_root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
source "$bench_root/scripts/wine-env.sh"
BENCH_PREFIX=
BENCH_RESPONDER_PID=

bench_winpath() { echo "Z:${1//\//\\}"; }

bench_prefix() {
  local prefix=$1
  ( kivo_wine_boot "$bench_root/build/wine/template" ) >/dev/null 2>&1
  rm -rf "$prefix" "$prefix.home"
  cp -a "$bench_root/build/wine/template" "$prefix"
  kivo_wine_env "$prefix"
  BENCH_PREFIX=$prefix
  # A kept-alive server: a program then starts in milliseconds.
  wineserver -p </dev/null >/dev/null 2>&1
  wine cmd /c exit </dev/null >/dev/null 2>&1
}

bench_statistics() {
  python3 "$bench_root/scripts/bench/statistics_responder.py" "$1" </dev/null >/dev/null 2>&1 &
  BENCH_RESPONDER_PID=$!
}

bench_cleanup() {
  if [ -n "$BENCH_RESPONDER_PID" ]; then kill "$BENCH_RESPONDER_PID" 2>/dev/null || true; fi
  if [ -n "$BENCH_PREFIX" ]; then WINEPREFIX="$BENCH_PREFIX" wineserver -k >/dev/null 2>&1 || true; fi
}

bench_counters() {
  local cwd=$1 helper=$2 exe=$3 line=$4 out
  [[ $exe =~ ^[A-Za-z]:\\ ]] || exe=$(bench_winpath "$exe")
  out=$(cd "$cwd" && wine "$(bench_winpath "$helper")" run "$exe" "$line" </dev/null 2>/dev/null)
  [[ $out =~ exit=(-?[0-9]+)\ ms=([0-9]+)\ peak_ws=([0-9]+)\ peak_private=([0-9]+) ]] ||
    { echo "run failed: $out" >&2; exit 1; }
  [ "${BASH_REMATCH[1]}" = 0 ] || { echo "exit code ${BASH_REMATCH[1]}: $line" >&2; exit 1; }
  echo "${BASH_REMATCH[2]} ${BASH_REMATCH[3]} ${BASH_REMATCH[4]}"
}

bench_measure() {
  local out
  out=$(bench_counters "$@") || exit 1
  echo "${out% *}"
}

bench_median() { printf '%s\n' "$@" | sort -g | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }

bench_machine() {
  echo "cores: $(nproc); load: $(cut -d' ' -f1-3 /proc/loadavg); $(wine --version 2>/dev/null || echo 'wine: ?')"
}
