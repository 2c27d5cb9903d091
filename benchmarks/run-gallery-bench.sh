#!/usr/bin/env bash
# Repaint benchmark of the widget gallery under Wine (prints figures; it
# checks nothing): the median and 95th percentile of 300 full repaints of
# the gallery's 660 x 470 frame window (buttons, check box, label, four
# progress bars, two scroll areas with 24 striped text lines), painting
# into the DIB plus UpdateLayeredWindow; then the CPU time the gallery uses
# in 10 s idle (it polls one scroll bar every 50 ms).
# Runs on a private Xvfb display with a compositing manager.
# KIVO_BUILD_DIR picks another build folder (default build/windows).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
build=${KIVO_BUILD_DIR:-$root/build/windows}
if [ "$build" = "$root/build/windows" ]; then
  cmake --preset windows >/dev/null
else
  cmake --preset windows -B "$build" >/dev/null
fi
cmake --build "$build" --target widget_gallery -j2 >/dev/null
gallery="$build/packages/tool/setupv2/testing/widget_gallery/widget_gallery.exe"

source scripts/wine-env.sh
template="$build/wine/template"
( kivo_wine_boot "$template" ) >/dev/null 2>&1
prefix="$build/wine/gallery-bench"
[ -d "$prefix" ] || cp -a "$template" "$prefix"
(
  kivo_wine_env "$prefix"
  unset DISPLAY
  kivo_virtual_display
  xcompmgr >/dev/null 2>&1 &
  compositor=$!
  trap 'kill $compositor 2>/dev/null; wineserver -k 2>/dev/null; kivo_virtual_display_stop' EXIT
  wineserver -p </dev/null >/dev/null 2>&1
  wine cmd /c exit </dev/null >/dev/null 2>&1
  echo "== gallery full repaint (paint + UpdateLayeredWindow) =="
  wine "$gallery" --bench 300 | grep 'full repaint'
  echo
  echo "== gallery CPU, 10 s idle =="
  wine "$gallery" --cpu-seconds 10 | grep '^cpu'
)
echo
echo "cores: $(nproc); load: $(cut -d' ' -f1-3 /proc/loadavg)"
