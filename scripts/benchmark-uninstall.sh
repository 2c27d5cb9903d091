#!/usr/bin/env bash
# Uninstall benchmark (not a test): a silent removal of an installation
# holding 10,000 files in 500 folders (scripts/bench/make-install-tree.py,
# plus Uninstall.exe), against `cmd /c rmdir /s /q` of the same tree in the
# same Wine prefix.
#
# Three copies of the tree per run, each removed once:
#   (r) the reference: cmd /c rmdir /s /q D;
#   (c) the deleting copy alone: uninstall.exe -silencedelete -path "D",
#       started from the private folder where the first process puts it;
#   (w) the whole silent uninstall: D\Uninstall.exe -silence, until its
#       copy logs "Uninstall end" (the first process does not wait for it).
# (r) and (c) are timed inside Wine by the test helper, which also samples
# their peak working sets; (w), and (r) once more for a like-for-like ratio,
# from outside (wall clock of the host, polling the log every 10 ms). The
# statistics request goes to a local responder on a port of the
# benchmarks' own (BENCH_STATISTICS_PORT, default 18947). Prints the times
# (median of RUNS runs), the ratios to rmdir, the core count and the Wine
# version. It checks nothing but that every tree is gone afterwards.
#
#   bash scripts/benchmark-uninstall.sh [FILES [FOLDERS]]   (default 10000 500)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
files=${1:-10000}
folders=${2:-500}
runs=${RUNS:-3}
port=${BENCH_STATISTICS_PORT:-18947}

bench="$root/build/bench"
build="$bench/build-uninstall"
mkdir -p "$bench"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_TOOLCHAIN_FILE="$root/cmake/toolchain-mingw-i686.cmake" \
  -DKIVO_STATISTICS_HOST="http://127.0.0.1:$port" >/dev/null
cmake --build "$build" -j2 --target Uninstall kivo_test_helper >/dev/null
uninstaller="$build/packages/tool/setupv2/uninstaller/Uninstall.exe"
helper="$build/packages/tool/setupv2/testing/kivo_test_helper.exe"

source scripts/bench/bench-common.sh
trap bench_cleanup EXIT
bench_prefix "$bench/prefix-uninstall"
bench_statistics "$port"
drive="$bench/prefix-uninstall/drive_c"
user=$(basename "$(find "$drive/users" -maxdepth 1 -mindepth 1 -type d ! -name Public | head -n1)")
user_setup="$drive/users/$user/AppData/Roaming/tarlan/kivomixer/setup"
private_name='{BENCH000-0000-0000-0000-000000000000}'
private="$user_setup/$private_name"
private_win="C:\\users\\$user\\AppData\\Roaming\\tarlan\\kivomixer\\setup\\$private_name\\uninstall.exe"
cmd_exe='C:\windows\system32\cmd.exe'

tree="$bench/install-tree-$files-$folders"
[ -f "$tree/Launcher.xml" ] || python3 scripts/bench/make-install-tree.py "$tree" "$files" "$folders"
cp "$uninstaller" "$tree/Uninstall.exe"
count_files=$(find "$tree" -type f | wc -l)
count_dirs=$(( $(find "$tree" -type d | wc -l) - 1 ))

now_ms() { echo $(( $(date +%s%N) / 1000000 )); }
ends_logged() {
  [ -f "$user_setup/unistV2.log" ] || { echo 0; return; }
  iconv -f UTF-16LE -t UTF-8 "$user_setup/unistV2.log" 2>/dev/null | grep -c "Uninstall end" || true
}
gone() { [ ! -e "$1" ] || { echo "$2 left $1 behind" >&2; exit 1; }; }

r_in=(); r_out=(); c_in=(); w_out=(); w_first=(); r_peak=(); c_peak=()
for run in $(seq "$runs"); do
  rm -rf "$drive/un"; mkdir -p "$drive/un"
  for copy in r c w; do cp -a "$tree" "$drive/un/kivo-$copy"; done
  sync

  # (r) from inside, then (r) again from outside on a fresh copy.
  out=$(bench_measure "$drive/un" "$helper" "$cmd_exe" "cmd /c rmdir /s /q C:\\un\\kivo-r")
  r_in+=("${out% *}"); r_peak+=("${out#* }")
  gone "$drive/un/kivo-r" rmdir
  cp -a "$tree" "$drive/un/kivo-r"; sync
  t0=$(now_ms)
  (cd "$drive/un" && wine "$cmd_exe" /c rmdir /s /q 'C:\un\kivo-r' </dev/null >/dev/null 2>&1)
  r_out+=($(( $(now_ms) - t0 )))
  gone "$drive/un/kivo-r" rmdir

  # (c) the deleting copy, where the first process would have put it.
  mkdir -p "$private"; cp "$uninstaller" "$private/uninstall.exe"
  out=$(bench_measure "$drive/un" "$helper" "$private_win" "uninstall.exe -silencedelete -path \"C:\\un\\kivo-c\"")
  c_in+=("${out% *}"); c_peak+=("${out#* }")
  gone "$drive/un/kivo-c" "the deleting copy"

  # (w) the whole silent uninstall, first process and copy.
  rm -f "$user_setup/unistV2.log"
  t0=$(now_ms)
  out=$(bench_measure "$drive/un" "$helper" 'C:\un\kivo-w\Uninstall.exe' "\"C:\\un\\kivo-w\\Uninstall.exe\" -silence")
  w_first+=("${out% *}")
  until [ "$(ends_logged)" -ge 2 ]; do
    [ $(( $(now_ms) - t0 )) -lt 600000 ] || { echo "the uninstaller's copy never logged its end" >&2; exit 1; }
    sleep 0.01
  done
  w_out+=($(( $(now_ms) - t0 )))
  gone "$drive/un/kivo-w" "the silent uninstall"
done

r=$(bench_median "${r_in[@]}"); ro=$(bench_median "${r_out[@]}"); c=$(bench_median "${c_in[@]}")
w=$(bench_median "${w_out[@]}"); wf=$(bench_median "${w_first[@]}")
rp=$(bench_median "${r_peak[@]}"); cp_=$(bench_median "${c_peak[@]}")
echo
echo "uninstall benchmark: $count_files files in $count_dirs folders (median of $runs runs)"
printf '%-58s %10s %10s %12s\n' "removal" "ms" "÷ rmdir" "peak WS MB"
row() { awk -v l="$1" -v ms="$2" -v ref="$3" -v ws="$4" 'BEGIN {
  printf "%-58s %10d %10s %12s\n", l, ms, (ref > 0 ? sprintf("%.2f", ms / ref) : "-"), (ws == "-" ? "-" : sprintf("%.1f", ws / 1048576)) }'; }
row "cmd /c rmdir /s /q D (inside Wine)" "$r" "$r" "$rp"
row "uninstall.exe -silencedelete -path D (inside Wine)" "$c" "$r" "$cp_"
row "cmd /c rmdir /s /q D (host wall clock)" "$ro" "$ro" "-"
row "Uninstall.exe -silence until the copy's end (host wall clock)" "$w" "$ro" "-"
row "  of which the first process (inside Wine)" "$wf" "" "-"
echo
bench_machine
