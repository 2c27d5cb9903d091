#!/usr/bin/env bash
# Bridge benchmark (not a test): the time an accessibility client needs to
# walk every row of a channel user tree (the HP tree family) of 10,000 rows
# and read each row's value text through kivomixeracc.
#
# Measured twice, with the same host program (kivomixeracc/benchmarks/
# hptree_walk_bench, the bridge loaded by file name as the mixer does):
#   (a) in process, offscreen: QAccessibleInterface::child(i) and
#       text(Value) for every row; a first walk (one interface is made per
#       row) and a second (the interfaces are cached);
#   (b) out of process through the real AT-SPI client (pyatspi over a
#       private session bus and Xvfb): getChildAtIndex(i) and the value
#       text through the text interface, for every row.
# Compared with: the mark of 50 ms for a whole walk, and the host model's
# own answers to the same questions (row count, row at, folder flag, row
# text) timed alone, which is what the bridge cannot make cheaper; and, for
# the bridge's own cost per row, 100 walks of a 100-row tree, where the
# host's lookups cost next to nothing (the extrapolation to 10,000 rows is
# printed beside it).
# Prints the figures in total and per row; checks nothing.
#
#   bash scripts/benchmark-bridge.sh [ROWS]      (default 10000)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
rows=${1:-10000}
build="$root/build/bridge"
cmake -S "$root/kivomixeracc" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" -j2 --target hptree_walk_bench kivomixeracc >/dev/null
bin="$build/bin"

inproc=$(QT_QPA_PLATFORM=offscreen "$bin/hptree_walk_bench" --rows "$rows" "$bin/kivomixeracc")
atspi=$(/usr/bin/python3 "$root/scripts/bench/bridge_walk_atspi.py" "$bin" "$rows")

get() { printf '%s\n' "$inproc" "$atspi" | awk -v k="$1" '$1 == k { print $2 }'; }
model=$(get host_model_walk_ms)

echo
echo "bridge benchmark: walk of a ${rows}-row channel user tree, value text of every row (one run)"
printf '%-38s %11s %10s %9s %10s\n' "walk" "total ms" "us/row" "÷ 50 ms" "÷ model"
for walk in bridge_first_walk bridge_second_walk atspi_first_walk atspi_second_walk host_model_walk; do
  ms=$(get "${walk}_ms"); us=$(get "${walk}_us_per_row"); n=$(get "${walk}_rows"); v=$(get "${walk}_values")
  label="$walk ($n rows, $v values)"
  awk -v l="$label" -v ms="$ms" -v us="$us" -v m="$model" 'BEGIN {
    printf "%-38s %11.2f %10.2f %9.2f %10.2f\n", l, ms, us, ms / 50, (m > 0 ? ms / m : 0) }'
done
small_us=$(get bridge_small_tree_100_walks_us_per_row)
awk -v us="$small_us" -v n="$rows" 'BEGIN {
  printf "bridge alone (100-row tree, 100 walks): %.2f us/row, i.e. %.1f ms for %d rows (%.2f x the 50 ms mark)\n", us, us * n / 1000, n, us * n / 1000 / 50 }'
echo "AT-SPI split, first walk:  child by index $(get atspi_first_walk_child_by_index_ms) ms, value text $(get atspi_first_walk_value_text_ms) ms"
echo "AT-SPI split, second walk: child by index $(get atspi_second_walk_child_by_index_ms) ms, value text $(get atspi_second_walk_value_text_ms) ms"
echo "cores: $(nproc); load: $(cut -d' ' -f1-3 /proc/loadavg); Qt: $(pkg-config --modversion Qt5Core 2>/dev/null || echo ?); wine: $(wine --version 2>/dev/null || echo none) (not used here)"
