#!/usr/bin/env bash
# Repaint benchmark of the widget gallery under Wine (prints figures; it
# checks nothing): the median and 95th percentile of 300 full repaints of
# the gallery's 660 x 470 frame window (buttons, check box, label, four
# progress bars, two scroll areas with 24 striped text lines), painting
# into the DIB plus UpdateLayeredWindow; then the CPU time the gallery uses
# in 10 s idle (it polls one scroll bar every 50 ms).
# KIVO_BUILD_DIR picks another build folder (default build/windows).
set -euo pipefail
source "$(dirname "$0")/bench-session.sh"
bench_build widget_gallery
gallery="$build/packages/tool/setupv2/testing/widget_gallery/widget_gallery.exe"
(
  bench_wine gallery-bench composited
  echo "== gallery full repaint (paint + UpdateLayeredWindow) =="
  wine "$gallery" --bench 300 | grep 'full repaint'
  echo
  echo "== gallery CPU, 10 s idle =="
  wine "$gallery" --cpu-seconds 10 | grep '^cpu'
)
bench_footer
