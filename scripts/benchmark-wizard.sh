#!/usr/bin/env bash
# Wizard benchmark (not a test): does the wizard's progress page - one
# posted message per archive entry, a text and a bar to repaint - slow the
# extraction down against the silent installation of the same payload?
# Target: wizard extraction time <= 1.1 x silent.
#
# For a synthetic application of about 45 MB and one of about 200 MB (see
# scripts/bench/make-synthetic-app.py, the same folders and installer builds
# as scripts/benchmark-payload.sh) it runs, in one Wine prefix, RUNS times
# each: the silent installation, and the wizard in a virtual display clicked
# with xdotool. scripts/bench/wizard-vs-silent.py says what is timed.
#
#   bash scripts/benchmark-wizard.sh [SIZES_MB...]   (default: 45 200; RUNS=3)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
sizes=("$@")
[ ${#sizes[@]} -gt 0 ] || sizes=(45 200)
runs=${RUNS:-3}

bench="$root/build/bench"
mkdir -p "$bench"
cmake --preset windows >/dev/null
cmake --build --preset windows -j2 --target sample_app_programs kivo_test_helper >/dev/null
sample="$root/build/windows/packages/tool/setupv2/testing/sample_app/app"
version=$(sed -n 's/^KIVO_PRODUCT_VERSION:STRING=//p' "$root/build/windows/CMakeCache.txt")

source scripts/wine-env.sh
( kivo_wine_boot "$root/build/wine/template" )

results=()
for size in "${sizes[@]}"; do
  app="$bench/app-$size"
  [ -d "$app" ] || python3 scripts/bench/make-synthetic-app.py "$size" "$sample" "$app"
  build="$bench/build-$size"
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_TOOLCHAIN_FILE="$root/cmake/toolchain-mingw-i686.cmake" \
    -DKIVO_PRODUCT_VERSION="$version" -DKIVO_PAYLOAD_APP_DIR="$app" >/dev/null
  cmake --build "$build" -j2 --target KivoMixerSetup >/dev/null
  installer="$build/packages/tool/setupv2/installer/KivoMixerSetup.exe"
  echo "== ${size} MB application ($(du -sm "$app" | cut -f1) MB unpacked)"
  out=$(/usr/bin/python3 scripts/bench/wizard-vs-silent.py "$root/build/wine/template" "$bench/wizard-$size" \
        "$installer" "$runs" | tee /dev/stderr)
  results+=("$(printf '%4d MB app  %s' "$size" "$(tail -n1 <<<"$out")")")
done

echo
echo "wizard benchmark (target: wizard <= 1.1 x silent):"
printf '%s\n' "${results[@]}"
