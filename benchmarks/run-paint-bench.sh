#!/usr/bin/env bash
# Repaint benchmark of a toolkit frame window under Wine (prints figures; it
# checks nothing):
#   - median and 95th percentile of 300 full repaints of the demo's
#     610 x 460 frame window (full-window picture, text, shadow): painting
#     into the DIB plus UpdateLayeredWindow;
#   - the CPU time the demo uses in 10 s idle, and in 10 s with one item
#     moving on a 16 ms timer.
# KIVO_BUILD_DIR picks another build folder (default build/windows).
set -euo pipefail
source "$(dirname "$0")/bench-session.sh"
bench_build toolkit_demo
demo="$build/packages/tool/setupv2/testing/toolkit_demo/toolkit_demo.exe"
(
  bench_wine paint-bench composited
  echo "== full repaint (paint + UpdateLayeredWindow), then each part alone =="
  wine "$demo" --bench 300 --breakdown | grep "^full repaint\|^  "
  echo
  echo "== CPU, 10 s idle =="
  wine "$demo" --cpu-seconds 10 | grep '^cpu'
  echo
  echo "== CPU, 10 s with one item moving every 16 ms =="
  wine "$demo" --cpu-seconds 10 --animate | grep '^cpu'
)
bench_footer
