#!/usr/bin/env bash
# Repaint benchmark of a toolkit frame window under Wine (prints figures; it
# checks nothing):
#   - median and 95th percentile of 300 full repaints of the demo's
#     610 x 460 frame window (full-window picture, text, shadow): painting
#     into the DIB plus UpdateLayeredWindow;
#   - the CPU time the demo uses in 10 s idle, and in 10 s with one item
#     moving on a 16 ms timer.
# Runs on a private Xvfb display with a compositing manager, as a user's
# desktop would composite the layered window.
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
cmake --build "$build" --target toolkit_demo -j2 >/dev/null
demo="$build/packages/tool/setupv2/testing/toolkit_demo/toolkit_demo.exe"

source scripts/wine-env.sh
template="$build/wine/template"
( kivo_wine_boot "$template" ) >/dev/null 2>&1
prefix="$build/wine/paint-bench"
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
  echo "== full repaint (paint + UpdateLayeredWindow), then each part alone =="
  wine "$demo" --bench 300 --breakdown | grep "^full repaint\|^  "
  echo
  echo "== CPU, 10 s idle =="
  wine "$demo" --cpu-seconds 10 | grep '^cpu'
  echo
  echo "== CPU, 10 s with one item moving every 16 ms =="
  wine "$demo" --cpu-seconds 10 --animate | grep '^cpu'
)
echo
echo "cores: $(nproc); load: $(cut -d' ' -f1-3 /proc/loadavg)"
