# Shared start of the benchmark scripts (sourced; they print figures and
# check nothing). After `source`, the caller is at the repository root and has:
#   bench_build TARGET…  configures and builds the targets in $build
#                        (KIVO_BUILD_DIR, default build/windows)
#   bench_wine NAME      enters a Wine session in the prefix $build/wine/NAME
#                        (copied once from the booted template) on a private
#                        Xvfb display; `bench_wine NAME composited` adds a
#                        compositing manager, as a user's desktop composites
#                        layered windows. Everything it starts is stopped when
#                        the calling (sub)shell exits: call it in ( … ).
#   bench_dpi DPI        sets the display scale of the entered prefix
#                        (LogPixels under HKCU\Control Panel\Desktop; 96 is
#                        100 %) for the programs started after it
#   bench_footer         the machine's cores and load, for reading the figures
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"
build=${KIVO_BUILD_DIR:-$root/build/windows}
source scripts/wine-env.sh

bench_build() {
  if [ "$build" = "$root/build/windows" ]; then
    cmake --preset windows >/dev/null
  else
    cmake --preset windows -B "$build" >/dev/null
  fi
  local target
  for target in "$@"; do cmake --build "$build" --target "$target" -j2 >/dev/null; done
}

bench_wine() {
  local template="$build/wine/template" prefix="$build/wine/$1"
  ( kivo_wine_boot "$template" ) >/dev/null 2>&1
  [ -d "$prefix" ] || cp -a "$template" "$prefix"
  kivo_wine_env "$prefix"
  # Timers, deleteLater and repaints need windows, and Wine a display for
  # them; never the caller's own display.
  unset DISPLAY
  kivo_virtual_display
  bench_compositor=
  if [ "${2:-}" = composited ]; then
    xcompmgr >/dev/null 2>&1 &
    bench_compositor=$!
  fi
  trap '[ -n "$bench_compositor" ] && kill $bench_compositor 2>/dev/null; wineserver -k 2>/dev/null; kivo_virtual_display_stop' EXIT
  wineserver -p </dev/null >/dev/null 2>&1 || true
  wine cmd /c exit </dev/null >/dev/null 2>&1
}

bench_dpi() {
  wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$1" /f </dev/null >/dev/null 2>&1
}

bench_footer() {
  echo
  echo "cores: $(nproc); load: $(cut -d' ' -f1-3 /proc/loadavg)"
}
