#!/usr/bin/env bash
# Repaint benchmark of the widget gallery under Wine (prints figures; it
# checks nothing): at each display scale (BENCH_DPIS, default "96 192": the
# prefix's LogPixels, set before the gallery starts) the median and 95th
# percentile of 300 full repaints of the gallery's 660 x 470 frame window
# (buttons, check box, label, four progress bars, two scroll areas with 24
# striped text lines), painting into the DIB plus UpdateLayeredWindow; its
# frame pushed alone (UpdateLayeredWindow of the unchanged buffer); one
# frame of a push button's hover fade (the damaged area only); then the CPU
# time the gallery uses in 10 s idle (it polls one scroll bar every 50 ms).
# run-paint-bench.sh takes these figures too, beside the demo's.
# KIVO_BUILD_DIR picks another build folder (default build/windows).
set -euo pipefail
source "$(dirname "$0")/bench-session.sh"
bench_build widget_gallery
gallery="$build/packages/tool/setupv2/testing/widget_gallery/widget_gallery.exe"
for dpi in ${BENCH_DPIS:-96 192}; do
  (
    bench_wine "gallery-bench-$dpi" composited
    bench_dpi "$dpi"
    echo "== $dpi dpi: gallery full repaint, its frame pushed alone, one hover-fade frame =="
    wine "$gallery" --bench 300 | grep '^display\|^gallery\|^hover-fade'
    echo
    echo "== $dpi dpi: gallery CPU, 10 s idle =="
    wine "$gallery" --cpu-seconds 10 | grep '^cpu'
    echo
  )
done
bench_footer
