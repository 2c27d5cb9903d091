#!/usr/bin/env bash
# Runs one libFuzzer target of the native clang build (ASan/UBSan); called by
# the fuzz-*.sh scripts, which say what each target covers.
#   fuzz-target.sh NAME TARGET BINARY MAX_LEN SECONDS [SEED_DIR]
# BINARY is relative to build/portable-asan. New inputs collect in
# build/fuzz/NAME-corpus, crashes in build/fuzz/NAME-artifacts; a seed corpus
# in the source tree is read, never written.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
name=$1 target=$2 binary=$3 max_len=$4 seconds=$5 seeds=${6:-}
cmake --preset portable-asan >/dev/null
cmake --build --preset portable-asan --target "$target" >/dev/null
work="$root/build/fuzz"
mkdir -p "$work/$name-corpus" "$work/$name-artifacts"
"$root/build/portable-asan/$binary" \
  -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len="$max_len" -print_final_stats=1 \
  -artifact_prefix="$work/$name-artifacts/" \
  "$work/$name-corpus" ${seeds:+"$seeds"}
