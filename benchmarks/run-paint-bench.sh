#!/usr/bin/env bash
# Repaint benchmark of the toolkit's frame windows under Wine (prints
# figures; it checks nothing). At each display scale (BENCH_DPIS, default
# "96 192": the prefix's LogPixels, set before the programs start) it
# measures, in one run:
#   - the demo's 610 x 460 frame window (full-window picture, text,
#     shadow): median and 95th percentile of full repaints (painting into
#     the DIB plus the push to the screen); the same frame pushed alone (the
#     window's own push of the unchanged buffer); one step of its moving
#     item with damage tracking and with the view's FullUpdate mode; each
#     painter operation of a full repaint alone, and the push of the whole
#     frame and of a 42 x 40 damage;
#   - the widget gallery's 660 x 470 frame window: full repaints, its frame
#     pushed alone, one frame of a push button's hover fade (the damaged
#     area only), and that frame's damage pushed alone: the system's share
#     of a hover frame, under which no painting can bring it;
#   - the CPU time the demo uses in 10 s idle, and in 10 s with one item
#     moving on a 16 ms timer, with damage tracking and with FullUpdate.
# Then a summary per scale with the ratios that are the goals beside the
# figures (absolute times are noisy on a shared machine; the ratios of one
# run are not). Each program prints the scale it saw and its window's size
# in device pixels.
# BENCH_FRAMES sets the frames per timing (default 300); KIVO_BUILD_DIR
# picks another build folder (default build/windows).
set -euo pipefail
source "$(dirname "$0")/bench-session.sh"
bench_build toolkit_demo widget_gallery
demo="$build/packages/tool/setupv2/testing/toolkit_demo/toolkit_demo.exe"
gallery="$build/packages/tool/setupv2/testing/widget_gallery/widget_gallery.exe"
frames=${BENCH_FRAMES:-300}
dpis=(${BENCH_DPIS:-96 192})
figures=$(mktemp -d)
trap 'rm -rf "$figures"' EXIT

for dpi in "${dpis[@]}"; do
  (
    bench_wine "paint-bench-$dpi" composited
    bench_dpi "$dpi"
    echo "== $dpi dpi: demo frame window: full repaint, pushed alone, the moving item's step; painter operations alone =="
    wine "$demo" --bench "$frames" --breakdown | grep '^display\|^full repaint\|^push alone\|^moving-item\|^  '
    echo "== $dpi dpi: widget gallery: full repaint, pushed alone, one hover-fade frame =="
    wine "$gallery" --bench "$frames" | grep '^display\|^gallery\|^hover'
    echo "== $dpi dpi: demo CPU over 10 s: idle; one item moving every 16 ms; the same with FullUpdate =="
    wine "$demo" --cpu-seconds 10 | sed -n 's/^cpu /cpu idle: /p'
    wine "$demo" --cpu-seconds 10 --animate | sed -n 's/^cpu /cpu moving: /p'
    wine "$demo" --cpu-seconds 10 --animate --full-update | sed -n 's/^cpu /cpu moving, FullUpdate: /p'
    echo
  ) | tee "$figures/$dpi"
done

# Figures of one scale's output: the median, the 95th percentile and the
# CPU share of the line that starts with KEY.
figure() {
  awk -v key="$2" -v what="$3" 'index($0, key) == 1 {
    if (what == "cpu") { if (match($0, /\(([0-9.]+) %/)) print substr($0, RSTART + 1, RLENGTH - 3); exit }
    for (i = 1; i <= NF; i++) if ($i == what) { print $(i + 1); exit }
  }' "$figures/$1"
}
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (a != "" && b != "" && b > 0) printf "%.2f", a / b; else printf "-" }'; }
row() {
  local label=$1 dpi
  shift
  printf '%-58s' "$label"
  for dpi in "${dpis[@]}"; do printf '%14s' "$("$@" "$dpi")"; done
  printf '\n'
}
median() { figure "$2" "$1" median; }
p95() { figure "$2" "$1" p95; }
cpu() { figure "$2" "$1" cpu; }
over() { ratio "$(figure "$3" "$1" median)" "$(figure "$3" "$2" median)"; }
cpu_over() { ratio "$(cpu "$1" "$3")" "$(cpu "$2" "$3")"; }
window() { awk '/^display/ { print $(NF - 2); exit }' "$figures/$1"; }
gallery_window() { awk '/^display/ { n++; if (n == 2) { print $(NF - 2); exit } }' "$figures/$1"; }
seen_dpi() { awk '/^display/ { print $2; exit }' "$figures/$1"; }

echo "== summary: figures and the ratios that are the goals (one run) =="
printf '%-58s' ""
for dpi in "${dpis[@]}"; do printf '%14s' "LogPixels $dpi"; done
printf '\n'
row "dpi the demo saw" seen_dpi
row "demo window, device pixels" window
row "full repaint, median ms" median "full repaint"
row "full repaint, p95 ms" p95 "full repaint"
row "frame pushed alone, median ms" median "push alone"
row "  full repaint / pushed alone (goal <= 1.3)" over "full repaint" "push alone"
row "gallery window, device pixels" gallery_window
row "gallery full repaint, median ms" median "gallery full repaint"
row "gallery full repaint, p95 ms" p95 "gallery full repaint"
row "gallery frame pushed alone, median ms" median "gallery push alone"
row "  gallery full / pushed alone (goal <= 1.5)" over "gallery full repaint" "gallery push alone"
row "hover-fade frame of a push button, median ms" median "hover-fade frame"
row "  hover frame / gallery full repaint (goal <= 0.15)" over "hover-fade frame" "gallery full repaint"
row "  hover frame / demo full repaint" over "hover-fade frame" "full repaint"
row "hover frame's damage pushed alone, median ms" median "hover damage pushed alone"
row "  that push / gallery full repaint (the floor)" over "hover damage pushed alone" "gallery full repaint"
row "moving-item step, median ms" median "moving-item frame "
row "moving-item step with FullUpdate, median ms" median "moving-item frame, FullUpdate"
row "CPU idle, % of a core (goal ~ 0)" cpu "cpu idle:"
row "CPU, one item moving, % of a core" cpu "cpu moving:"
row "CPU, one item moving, FullUpdate, % of a core" cpu "cpu moving, FullUpdate:"
row "  moving / moving with FullUpdate (goal <= 0.35)" cpu_over "cpu moving:" "cpu moving, FullUpdate:"
bench_footer
