#!/usr/bin/env bash
# Builds the object-model benchmark and runs it under Wine: once with the
# pool, once with /disablemempool (every block from the C run-time heap).
# Prints the figures; it checks nothing.
set -euo pipefail
source "$(dirname "$0")/bench-session.sh"
bench_build object_bench
exe="$build/benchmarks/object_bench.exe"
(
  bench_wine bench
  echo "== with the pool =="
  wine "$exe"
  echo
  echo "== /disablemempool =="
  wine "$exe" /disablemempool
)
bench_footer
