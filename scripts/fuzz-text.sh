#!/usr/bin/env bash
# Fuzzes the text document, cursors, validators, layout and editing
# commands with random edit scripts (libFuzzer, native clang build,
# ASan/UBSan). Usage: scripts/fuzz-text.sh [seconds]   (default 3600)
# New inputs collect in build/fuzz/text-corpus, crashes in
# build/fuzz/text-artifacts.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
seconds=${1:-3600}
cmake --preset portable-asan >/dev/null
cmake --build --preset portable-asan --target tl_text_fuzz >/dev/null
work="$root/build/fuzz"
mkdir -p "$work/text-corpus" "$work/text-artifacts"
"$root/build/portable-asan/packages/tool/setupv2/toolkit/text/fuzz/tl_text_fuzz" \
  -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=2048 -print_final_stats=1 \
  -artifact_prefix="$work/text-artifacts/" \
  "$work/text-corpus"
