#!/usr/bin/env bash
# Runs bench_spine several times from the game folder and prints the median
# of each figure: time from process start to the first title frame (goal:
# under 1 second) and the CPU time per frame of the tick (goal: under 0.2 ms)
# and of the frame render, on the title and on the main menu; the tick of
# zone select with its map panel open and of the credits with 20 shots in
# flight (goal: under 0.3 ms each); then the online layer's pump, screen
# frame and drawing on the high-score screen, idle and during a fetch (goal:
# under 0.1 ms, the slowest within twice the idle median, a heap change of 0).
# usage: bench/spine.sh [BUILD_DIR] [RUNS]
set -euo pipefail
build="${1:-build}"
runs="${2:-7}"
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$(cd "$root" && cd "$build" && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cd "$build/game"
for i in $(seq "$runs"); do
  XDG_DATA_HOME="$work/home" "$build/bench/bench_spine" >> "$work/results.txt"
  "$build/bench/bench_online" >> "$work/results.txt"
done
for key in first_title_frame_ms title_tick_cpu_ms title_render_cpu_ms menu_tick_cpu_ms menu_render_cpu_ms \
  zoneselect_tick_cpu_ms credits_tick_cpu_ms online_idle_frame_cpu_ms online_idle_p99_cpu_ms \
  online_idle_slowest_cpu_ms online_fetch_frame_cpu_ms online_fetch_p99_cpu_ms online_fetch_slowest_cpu_ms \
  online_idle_heap_change_bytes online_fetch_heap_change_bytes; do
  grep "^$key " "$work/results.txt" | awk '{print $2}' | sort -g |
    awk -v k="$key" -v n="$runs" '{v[NR]=$1} END {printf "%-22s median %s (of %d runs)\n", k, v[int((NR+1)/2)], n}'
done
