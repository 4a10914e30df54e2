#!/usr/bin/env bash
# bench/zones.sh [BUILD_DIR] [RUNS] [ZONE...]: the zone frame's cost. For the
# busiest zone and the busiest bonus zone (the zones given, else the two the
# design table's "Busiest zones" line names, else zone 2), the zone bot's
# run is played once at a small window (or taken from build/bot/zoneN of
# scripts/bot.sh; a lost run's frames of play count as well), then its
# script is replayed RUNS times (default 5)
# headless at 1920 x 1080 on llvmpipe by bench_zones, which times the frames
# of normal play of that zone (a bonus zone's run flies zone 1 up to the warp
# grid first): wall time per frame (median and 95th percentile, goal:
# median under 12 ms) and the tick's CPU time (goal: under 0.2 ms). Prints
# the median of each figure over the runs.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$(cd "$root" && cd "${1:-build}" && pwd)"
runs="${2:-5}"
shift $(( $# > 2 ? 2 : $# ))
zones=("$@")
design="$root/data/zones/design.md"
if [ ${#zones[@]} = 0 ] && [ -f "$design" ]; then
  # "Busiest zones (most live objects), ...: main 48, bonus 61."
  zones=($(grep -m1 "^Busiest zones" "$design" | grep -oE "(main|bonus) [0-9]+" | grep -oE "[0-9]+" || true))
fi
[ ${#zones[@]} -gt 0 ] || zones=(2)
export QUELT_GAME="$build/game/quelt" QUELT_GAME_DIR="$build/game" QUELT_E2E_DIR="$root/tests/e2e"
export ALSOFT_DRIVERS=null QUELT_HEADLESS=1
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
source "$root/tests/e2e/lib/bot.sh"
bot_home "$work/start" designer
for zone in "${zones[@]}"; do
  run="$build/bot/zone$zone"
  if [ ! -f "$run/script.txt" ] || [ ! -d "$run.home" ]; then
    run="$work/zone$zone"
    bot_run "$run" "$work/start" --zones "$zone" || echo "zone $zone: the bot lost; its frames of play are timed as they came"
    cat "$run.result"
  fi
  for i in $(seq "$runs"); do
    home="$work/replay$zone"
    rm -rf "$home"
    cp -r "$run.home" "$home"
    printf '[displaysettings]\nwidth=1920\nheight=1080\nfullscreen=0\naamode=0\n' > "$home/Halvern Studios/Tarvenix®Quelt/config.ini"
    (cd "$build/game" && XDG_DATA_HOME="$home" QUELT_INPUT="$run/script.txt" "$build/bench/bench_zones" "$zone") >> "$work/zone$zone.txt"
  done
  echo "zone $zone ($(grep -m1 '^frames ' "$work/zone$zone.txt" | cut -d' ' -f2) frames of play, $runs runs):"
  for key in frame_wall_ms_median frame_wall_ms_p95 tick_cpu_ms_median tick_cpu_ms_p95 most_live_objects; do
    grep "^$key " "$work/zone$zone.txt" | awk '{print $2}' | sort -g |
      awk -v k="$key" '{v[NR]=$1} END {printf "  %-22s %s\n", k, v[int((NR+1)/2)]}'
  done
done
