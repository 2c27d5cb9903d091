#!/usr/bin/env bash
# Builds the scene and layout benchmark and runs it under Wine. Prints the
# figures; it checks nothing.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
cmake --preset windows >/dev/null
cmake --build --preset windows --target scene_bench -j2 >/dev/null

source scripts/wine-env.sh
template="$root/build/wine/template"
( kivo_wine_boot "$template" ) >/dev/null 2>&1
prefix="$root/build/wine/bench"
[ -d "$prefix" ] || cp -a "$template" "$prefix"
exe="$root/build/windows/benchmarks/scene_bench.exe"
(
  kivo_wine_env "$prefix"
  # The scene's repaint timer needs a window, and Wine a display for it.
  kivo_virtual_display
  wineserver -p </dev/null >/dev/null 2>&1
  wine cmd /c exit </dev/null >/dev/null 2>&1
  echo "== 32-bit Windows build under Wine =="
  wine "$exe"
  wineserver -k || true
  kivo_virtual_display_stop
)
echo
echo "cores: $(nproc); load: $(cut -d' ' -f1-3 /proc/loadavg)"
