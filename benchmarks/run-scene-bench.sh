#!/usr/bin/env bash
# Builds the scene and layout benchmark and runs it under Wine. Prints the
# figures; it checks nothing.
set -euo pipefail
source "$(dirname "$0")/bench-session.sh"
bench_build scene_bench
exe="$build/benchmarks/scene_bench.exe"
(
  bench_wine bench
  echo "== 32-bit Windows build under Wine =="
  wine "$exe"
)
bench_footer
