#!/usr/bin/env bash
# Runs bench_spine several times from the game folder and prints the median
# of each figure: time from process start to the first title frame (goal:
# under 1 second) and the CPU time per frame of the tick (goal: under 0.2 ms)
# and of the frame render, on the title and on the main menu; and the tick
# of zone select with its map panel open and of the credits with 20 shots in
# flight (goal: under 0.3 ms each).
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
done
for key in first_title_frame_ms title_tick_cpu_ms title_render_cpu_ms menu_tick_cpu_ms menu_render_cpu_ms zoneselect_tick_cpu_ms credits_tick_cpu_ms; do
  grep "^$key " "$work/results.txt" | awk '{print $2}' | sort -g |
    awk -v k="$key" -v n="$runs" '{v[NR]=$1} END {printf "%-22s median %s (of %d runs)\n", k, v[int((NR+1)/2)], n}'
done
