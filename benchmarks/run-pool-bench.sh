#!/usr/bin/env bash
# Builds the memory-pool benchmark and runs it under Wine: once with the
# pool, once with /disablemempool (every block from the C run-time heap).
# Prints the figures; it checks nothing.
set -euo pipefail
source "$(dirname "$0")/bench-session.sh"
bench_build pool_bench
exe="$build/benchmarks/pool_bench.exe"
(
  bench_wine bench
  echo "== with the pool =="
  wine "$exe"
  echo
  echo "== /disablemempool =="
  wine "$exe" /disablemempool
)
bench_footer
