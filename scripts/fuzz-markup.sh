#!/usr/bin/env bash
# Fuzzes the markup reader and editor with libFuzzer (native clang build,
# ASan/UBSan). Usage: scripts/fuzz-markup.sh [seconds]   (default 3600)
# The seed corpus in the source tree stays untouched; new inputs collect in
# build/fuzz/markup-corpus, crashes in build/fuzz/markup-artifacts.
exec bash "$(dirname "$0")/fuzz-target.sh" markup markup_fuzz \
  packages/tool/setupv2/common/markup/fuzz/markup_fuzz 4096 "${1:-3600}" \
  packages/tool/setupv2/common/markup/fuzz/corpus
