#!/usr/bin/env bash
# Payload benchmark (not a test): how fast the installer lays a realistic
# application down and ties it into the system, phase by phase, against the
# LZMA SDK's own reference extractor.
#
# For a synthetic application of about 45 MB and one of about 200 MB
# (x86 code, compressible text, already-compressed media: see
# scripts/bench/make-synthetic-app.py) it packs the application into an
# installer through the KIVO_PAYLOAD_APP_DIR build option and measures, in
# one Wine prefix, on the same archive:
#   (a) the whole silent installation (KivoMixerSetup.exe -silence D),
#       whose 3 s start-up wait is taken off;
#   (b) the reference: the SDK's extractor (C/Util/7z, built with the same
#       flags) extracting the archive;
#   (c) the extraction phase alone: benchmarks/install_phases.exe, which
#       carries the same payload and runs the installer's extraction worker
#       (timed from outside, as (b) is, and by the worker's own clock);
#   (d) the post-install steps (doAfterDecompress) and the end of run, each
#       on its own clock: install_phases.exe running the silent control
#       with a core that times every step;
#   (e) once, a profile of the shortcut step's platform calls (COM start,
#       folder look-up, link object, four saves, two copies of a saved
#       link) in a fresh process.
#   (u) an upgrade over an installation of the same size: a fresh silent
#       installation into an empty T:\install, then a second silent run of
#       the same installer over it (same version: every file is replaced),
#       both less the 3 s wait. T: is a tmpfs of its own (mounted here, so
#       run as root), and scripts/bench/disk-peak.py samples its used bytes
#       every 2 ms: the peak above the installation's size before the
#       upgrade is the extra disk the upgrade needs, and the moments the
#       used bytes start, stop and drop again split each run into phases
#       (host clock).
# Peak working sets are sampled from outside for (a), (b) and (c). The
# statistics request goes to a local responder on a port of the
# benchmarks' own (BENCH_STATISTICS_PORT, default 18947).
# It prints one table per size: phase, time (median of RUNS runs, measured
# inside Wine), ratio (extraction rows: to the reference extractor;
# post-install and end-of-run rows: to the 200 ms mark) and peak working
# set; then (u): both times, their ratio (goal: upgrade <= 1.1 x fresh, not
# checked), the peak extra disk use and the phases; then the machine's core
# count and the Wine version. It checks nothing but that every program
# ended with 0, that (a), (c) and (u) laid down the reference's bytes and
# that the upgrade left no set-aside files behind.
#
#   bash scripts/benchmark-payload.sh [SIZES_MB...]   (default: 45 200)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
sizes=("$@")
[ ${#sizes[@]} -gt 0 ] || sizes=(45 200)
runs=${RUNS:-3}
port=${BENCH_STATISTICS_PORT:-18947}
start_wait_ms=3000
post_mark_ms=200

bench="$root/build/bench"
mkdir -p "$bench"
cmake --preset windows >/dev/null
cmake --build --preset windows -j2 --target sample_app_programs >/dev/null
sample="$root/build/windows/packages/tool/setupv2/testing/sample_app/app"
# The sample application is of the test build's product version; the
# benchmark builds install that version too.
version=$(sed -n 's/^KIVO_PRODUCT_VERSION:STRING=//p' "$root/build/windows/CMakeCache.txt")

source scripts/bench/bench-common.sh
# (u)'s drive: unmounted after the prefix's server has let go of it.
upgrade_drive="$bench/upgrade-drive"
sampler_pid=
upgrade_unmount() {
  if [ -n "$sampler_pid" ]; then kill "$sampler_pid" 2>/dev/null || true; sampler_pid=; fi
  rm -f "$bench/prefix/dosdevices/t:"
  if mountpoint -q "$upgrade_drive"; then umount "$upgrade_drive" 2>/dev/null || umount -l "$upgrade_drive"; fi
}
trap 'bench_cleanup; upgrade_unmount' EXIT
bench_prefix "$bench/prefix"
bench_statistics "$port"
drive="$bench/prefix/drive_c"

# The sample statistics program that the installer starts writes
# installstat.txt into D\<version> after the extraction: the one file that
# may differ from the reference.
same_tree() {
  local differences
  differences=$(LC_ALL=C diff -rq "$1" "$2" | grep -v "^Only in $1: installstat.txt\$" || true)
  [ -z "$differences" ] || { echo "$3 and the reference extractor disagree:" >&2; echo "$differences" >&2; exit 1; }
}

figure() { printf '%s\t%s\t%s\n' "$1" "$2" "$3" >>"$figures"; }

# One run of the installer into T:\install, timed inside Wine and watched
# by disk-peak.py; figures under KEY (fresh or upgrade). Leaves the run's
# peak above its start in last_extra.
last_extra=0
upgrade_run() {
  local key=$1 ready="$bench/disk-peak.ready" out base peak first full settled stop
  rm -f "$ready"
  python3 scripts/bench/disk-peak.py "$upgrade_drive" "$ready" >"$bench/disk-peak.out" &
  sampler_pid=$!
  while [ ! -e "$ready" ]; do sleep 0.01; done
  out=$(bench_measure "$drive/bench" "$helper" "$installer" "\"$(bench_winpath "$installer")\" -silence T:\\install")
  kill -TERM "$sampler_pid"; wait "$sampler_pid"; sampler_pid=
  read -r base peak first full settled stop <"$bench/disk-peak.out"
  figure "${key}_ms" "$((${out% *} - start_wait_ms))" ""
  figure "${key}_base" "$base" ""
  last_extra=$((peak - base))
  figure "${key}_extra" "$last_extra" ""
  figure "${key}_phase" "$first" "start"
  figure "${key}_phase" "$((full - first))" "writing"
  figure "${key}_phase" "$((settled - full))" "dropping"
  figure "${key}_phase" "$((stop - settled))" "rest"
}

# Phases from a figures file of install_phases.exe, as "name<TAB>ms" lines.
phase_lines() { tr -d '\r' <"$1" | grep -v -e '^peak_ws' -e '^result'; }

for size in "${sizes[@]}"; do
  app="$bench/app-$size"
  python3 scripts/bench/make-synthetic-app.py "$size" "$sample" "$app"
  build="$bench/build-$size"
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_TOOLCHAIN_FILE="$root/cmake/toolchain-mingw-i686.cmake" \
    -DKIVO_PRODUCT_VERSION="$version" -DKIVO_PAYLOAD_APP_DIR="$app" -DKIVO_STATISTICS_HOST="http://127.0.0.1:$port" >/dev/null
  cmake --build "$build" -j2 --target KivoMixerSetup kivo_lzma_7zdec install_phases kivo_test_helper >/dev/null
  installer="$build/packages/tool/setupv2/installer/KivoMixerSetup.exe"
  archive="$build/packages/tool/setupv2/installer/payload/kivo.7z"
  reference=$(find "$build" -name kivo_lzma_7zdec.exe | head -n1)
  phases="$build/benchmarks/install_phases.exe"
  helper="$build/packages/tool/setupv2/testing/kivo_test_helper.exe"
  unpacked=$(du -sb "$app" | cut -f1)
  packed=$(stat -c %s "$archive")
  figures="$bench/figures-$size.tsv"
  : >"$figures"

  for run in $(seq "$runs"); do
    rm -rf "$drive/bench"; mkdir -p "$drive/bench/ref"
    out=$(bench_measure "$drive/bench" "$helper" "$installer" "\"$(bench_winpath "$installer")\" -silence C:\\bench\\install")
    figure a_ms "${out% *}" ""; figure a_peak "${out#* }" ""
    out=$(bench_counters "$drive/bench/ref" "$helper" "$reference" "\"$(bench_winpath "$reference")\" x \"$(bench_winpath "$archive")\"")
    read -r ms ws private <<<"$out"
    figure b_ms "$ms" ""; figure b_peak "$ws" ""; figure b_private "$private" ""
    out=$(bench_counters "$drive/bench" "$helper" "$phases" "\"$(bench_winpath "$phases")\" extract C:\\bench\\extract C:\\bench\\extract.txt")
    read -r ms ws private <<<"$out"
    figure c_ms "$ms" ""; figure c_peak "$ws" ""; figure c_private "$private" ""
    figure c_inside "$(phase_lines "$drive/bench/extract.txt" | awk -F'\t' '$1 == "extraction" {print $2}')" ""
    # The same with one decoding thread (the writer still overlaps it).
    out=$(KIVO_EXTRACT_THREADS=1 bench_counters "$drive/bench" "$helper" "$phases" "\"$(bench_winpath "$phases")\" extract C:\\bench\\extract1 C:\\bench\\extract1.txt")
    read -r ms ws private <<<"$out"
    figure c1_ms "$ms" ""; figure c1_peak "$ws" ""; figure c1_private "$private" ""
    out=$(bench_measure "$drive/bench" "$helper" "$phases" "\"$(bench_winpath "$phases")\" install C:\\bench\\phases C:\\bench\\phases.txt")
    figure d_ms "${out% *}" ""; figure d_peak "${out#* }" ""
    while IFS=$'\t' read -r name ms; do figure phase "$ms" "$name"; done < <(phase_lines "$drive/bench/phases.txt")

    same_tree "$drive/bench/install/$version" "$drive/bench/ref/install/$version" "the installer"
    same_tree "$drive/bench/extract/$version" "$drive/bench/ref/install/$version" "the extraction worker"
    same_tree "$drive/bench/extract1/$version" "$drive/bench/ref/install/$version" "the extraction worker on one thread"
  done

  # Medians per figure (phases by name, in their first run's order).
  med() { bench_median $(awk -F'\t' -v k="$1" -v n="$2" '$1 == k && $3 == n {print $2}' "$figures"); }
  a=$(med a_ms ""); b=$(med b_ms ""); c=$(med c_ms ""); ci=$(med c_inside ""); d=$(med d_ms "")
  a_peak=$(med a_peak ""); b_peak=$(med b_peak ""); c_peak=$(med c_peak ""); d_peak=$(med d_peak "")
  c1=$(med c1_ms ""); c1_peak=$(med c1_peak "")
  b_private=$(med b_private ""); c_private=$(med c_private ""); c1_private=$(med c1_private "")
  mb() { awk -v x="$1" 'BEGIN { printf "%.1f", x / 1048576 }'; }

  echo
  awk -v s="$size" -v u="$unpacked" -v p="$packed" -v r="$runs" 'BEGIN {
    printf "payload benchmark, %d MB application: unpacked %.1f MB, packed %.1f MB (median of %d runs, times inside Wine)\n", s, u/1e6, p/1e6, r }'
  printf '%-46s %10s %8s %12s\n' "phase" "ms" "ratio" "peak WS MB"
  row() { awk -v l="$1" -v ms="$2" -v ref="$3" -v ws="$4" 'BEGIN {
    printf "%-46s %10.1f %8s %12s\n", l, ms, (ref > 0 ? sprintf("%.2f", ms / ref) : "-"), ws }'; }
  row "reference extractor, 7zdec x (process)" "$b" "$b" "$(mb "$b_peak")"
  row "  its peak private memory (MB)" "$(mb "$b_private")" "" "-"
  row "extraction alone, install_phases (process)" "$c" "$b" "$(mb "$c_peak")"
  row "  its peak private memory (MB)" "$(mb "$c_private")" "" "-"
  row "  of which the extraction worker" "$ci" "$b" "-"
  row "extraction alone, one decoding thread" "$c1" "$b" "$(mb "$c1_peak")"
  row "  its peak private memory (MB)" "$(mb "$c1_private")" "" "-"
  row "whole silent installation - 3 s wait" "$((a - start_wait_ms))" "$b" "$(mb "$a_peak")"
  row "phased installation, install_phases (process)" "$d" "$b" "$(mb "$d_peak")"
  post_total=0; end_total=0
  add() { awk -v t="$1" -v m="$2" 'BEGIN {print t + m}'; }
  while IFS= read -r name; do
    ms=$(med phase "$name")
    case $name in
      post:*) row "  $name" "$ms" "$post_mark_ms" "-"; post_total=$(add "$post_total" "$ms") ;;
      end:*) row "  $name" "$ms" "$post_mark_ms" "-"; end_total=$(add "$end_total" "$ms") ;;
      "check + extraction") row "  $name" "$ms" "$b" "-" ;;
      *) row "  $name" "$ms" "" "-" ;;
    esac
  done < <(awk -F'\t' '$1 == "phase" && !seen[$3]++ {print $3}' "$figures")
  row "post-install steps together (doAfterDecompress)" "$post_total" "$post_mark_ms" "-"
  row "post-install steps and end of run together" "$(add "$post_total" "$end_total")" "$post_mark_ms" "-"
  echo "ratio: extraction and installation rows ÷ the reference extractor; post-install and end-of-run rows ÷ the ${post_mark_ms} ms mark"

  # (u) Room for the installation, its set-aside copy and the free-space
  # check's margin.
  upgrade_unmount
  mkdir -p "$upgrade_drive"
  upgrade_mb=$((3 * unpacked / 1048576 + 64))
  if ! mount -t tmpfs -o "size=${upgrade_mb}m" tmpfs "$upgrade_drive" 2>/dev/null; then
    echo; echo "upgrade over an installation of the same size: skipped (its tmpfs drive needs root to mount)"
    continue
  fi
  ln -sfn "$upgrade_drive" "$bench/prefix/dosdevices/t:"
  for run in $(seq "$runs"); do
    find "$upgrade_drive" -mindepth 1 -delete
    upgrade_run fresh
    fresh_size=$last_extra
    upgrade_run upgrade
    # Beyond the new installation's own bytes: what setting aside costs.
    figure upgrade_beyond "$((last_extra - fresh_size))" ""
    same_tree "$upgrade_drive/install/3.1.0.5" "$drive/bench/ref/install/3.1.0.5" "the upgrade"
    leftovers=$(find "$upgrade_drive" -maxdepth 1 -name 'install.kivo-rollback*')
    [ -z "$leftovers" ] || { echo "the upgrade left $leftovers behind" >&2; exit 1; }
  done
  upgrade_unmount
  fresh=$(med fresh_ms ""); upgrade=$(med upgrade_ms "")
  installed=$(med upgrade_base "")
  most() { awk -F'\t' -v k="$1" '$1 == k {print $2}' "$figures" | sort -g | tail -n1; }
  extra=$(most upgrade_extra); beyond=$(most upgrade_beyond)
  echo
  echo "upgrade over an installation of the same size (T:, a ${upgrade_mb} MiB tmpfs of its own; median of $runs runs, times inside Wine)"
  printf '%-46s %10s %8s\n' "run" "ms" "ratio"
  awk -v f="$fresh" -v u="$upgrade" 'BEGIN {
    printf "%-46s %10.1f %8s\n", "fresh silent installation - 3 s wait", f, "-"
    printf "%-46s %10.1f %8.2f\n", "second run over it (upgrade) - 3 s wait", u, (f > 0 ? u / f : 0) }'
  echo "ratio: upgrade ÷ fresh (goal ≤ 1.10)"
  awk -v e="$extra" -v i="$installed" -v b="$beyond" -v r="$runs" 'BEGIN {
    printf "peak extra disk use during the upgrade (most of %d runs): %.1f MB above the %.1f MB installation before it (%.2f × it),\n", r, e / 1e6, i / 1e6, (i > 0 ? e / i : 0)
    printf "  %.2f MB beyond the bytes of the new installation (the old files stay, set aside, until the run commits)\n", b / 1e6 }'
  printf '%-46s %10s %8s\n' "where the time goes (host clock, ms)" "fresh" "upgrade"
  for phase in "start:to the first byte written (wait, decoding)" \
               "writing:first to last byte written, rearrangement" \
               "dropping:dropping what was set aside (commit)" \
               "rest:the rest, to the end of the process"; do
    printf '  %-44s %10s %8s\n' "${phase#*:}" "$(med fresh_phase "${phase%%:*}")" "$(med upgrade_phase "${phase%%:*}")"
  done
done

echo
echo "profile of the shortcut step's platform calls (install_phases shell-link, one run):"
rm -rf "$drive/bench/links"
bench_measure "$drive/bench" "$helper" "$phases" "\"$(bench_winpath "$phases")\" shell-link C:\\bench\\links C:\\bench\\links.txt" >/dev/null
phase_lines "$drive/bench/links.txt" | awk -F'\t' '{ printf "  %-50s %10.1f ms\n", $1, $2 }'
echo
bench_machine
