#!/usr/bin/env bash
# Fuzzes the text document, cursors, validators, layout and editing
# commands with random edit scripts (libFuzzer, native clang build,
# ASan/UBSan). Usage: scripts/fuzz-text.sh [seconds]   (default 3600)
# New inputs collect in build/fuzz/text-corpus, crashes in
# build/fuzz/text-artifacts.
exec bash "$(dirname "$0")/fuzz-target.sh" text tl_text_fuzz \
  packages/tool/setupv2/toolkit/text/fuzz/tl_text_fuzz 2048 "${1:-3600}"
