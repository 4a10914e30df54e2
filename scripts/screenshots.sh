#!/usr/bin/env bash
# scripts/screenshots.sh [OUT]: the screenshots a finished game must stand
# up to, taken from the zone bot's winning runs replayed in a 960 x 544
# window: each zone in play (zones 2, 24, 45, bonus zone 61 and zone 70 by
# default: QUELT_SHOT_ZONES) at the frames most worth a look (shaped walls in
# view with enemies, capsules, a laser field or a pop-up; tests/e2e/lib/
# shots.py picks them from the run's trace), the first zone's zone-complete
# screen, and from tests/e2e/zone_screenshots.sh zone 2's tutorial page and
# zone 61's red switch before its field. Into OUT (default
# build/screenshots): zoneN_play_F.png, zoneN_complete_F.png,
# zone2_tutorial_100.png, zone61_switch_400.png and index.txt; every frame is
# checked for an empty or flat screen. The bot's runs come from QUELT_BOT_RUNS (an OUT of
# scripts/bot.sh holding zoneN/script.txt and zoneN.home), else the script
# runs the bot first (scripts/bot.sh into OUT/bot). Needs a Release build.
set -euo pipefail
cd "$(dirname "$0")/.."
out="$(realpath -m "${1:-build/screenshots}")"
zones=(${QUELT_SHOT_ZONES:-2 24 45 61 70})
export QUELT_GAME="$PWD/build/game/quelt" QUELT_GAME_DIR="$PWD/build/game" QUELT_E2E_DIR="$PWD/tests/e2e"
export ALSOFT_DRIVERS=null QUELT_HEADLESS=1 LP_NUM_THREADS=2
[ -x "$QUELT_GAME" ] || { echo "build first: scripts/build.sh release"; exit 2; }
shots="python3 $PWD/tests/e2e/lib/shots.py"
mkdir -p "$out"
rm -f "$out"/zone*_*.png "$out/index.txt"

runs="${QUELT_BOT_RUNS:-}"
if [ -z "$runs" ]; then
  runs="$out/bot"
  scripts/bot.sh "$(IFS=,; echo "${zones[*]}")" "$runs" || true
fi
runs="$(realpath "$runs")"

# shoot ZONE FIRST: replays the bot's run of ZONE with screenshots.
shoot() {
  local zone="$1" first="$2" run="$runs/zone$1" work="$out/replay$1" frames kinds complete
  [ -f "$run/script.txt" ] && [ -d "$run.home" ] || { echo "zone $zone: no bot run in $runs"; return 1; }
  grep -q " won=1 " "$runs/zone$zone.result" 2>/dev/null || echo "zone $zone: the bot's run was not won"
  frames="$($shots pick "$run/trace.txt" 2)"
  kinds=""
  for f in $frames; do kinds="$kinds $f:play"; done
  if [ "$first" = 1 ]; then
    complete="$($shots complete "$run/trace.txt")"
    [ "$complete" = - ] || kinds="$kinds $complete:complete"
  fi
  [ -n "$kinds" ] || { echo "zone $zone: no frame to keep"; return 1; }
  rm -rf "$work" && mkdir -p "$work/shots"
  cp -r "$run.home" "$work/home"
  printf '[displaysettings]\nwidth=960\nheight=544\nfullscreen=0\naamode=0\n' \
    > "$work/home/Halvern Studios/Tarvenix®Quelt/config.ini"
  local list last
  list="$(for k in $kinds; do echo "${k%%:*}"; done | sort -n | paste -sd,)"
  last="${list##*,}"
  # The bot closes the window once the zone is complete; the replay stays on
  # to show the complete screen.
  grep -v " window:close" "$run/script.txt" > "$work/script.txt"
  (cd "$QUELT_GAME_DIR" && XDG_DATA_HOME="$work/home" QUELT_INPUT="$work/script.txt" QUELT_TRACE="$work/trace.txt" QUELT_SKIP_DRAW=1 \
    QUELT_TRACE_OBJECTS=1 QUELT_SCREENSHOT="$work/shots" QUELT_SCREENSHOT_FRAMES="$list" QUELT_FRAMES=$((last + 1)) \
    "$QUELT_GAME" > "$work/log.txt" 2>&1)
  # The larger window moves the pointer, nothing else: the run plays as the
  # bot played it.
  local lines
  lines=$(( $(wc -l < "$run/trace.txt") < $(wc -l < "$work/trace.txt") ? $(wc -l < "$run/trace.txt") : $(wc -l < "$work/trace.txt") ))
  cmp -s <(head -n "$lines" "$run/trace.txt" | sed 's/ padused=[01]//') <(head -n "$lines" "$work/trace.txt" | sed 's/ padused=[01]//') ||
    echo "zone $zone: the replay differs from the bot's run (maps changed since?)"
  for k in $kinds; do
    local f="${k%%:*}" what="${k#*:}"
    cp "$work/shots/frame_$(printf %05d "$f").png" "$out/zone${zone}_${what}_$f.png"
    echo "zone${zone}_${what}_$f.png zone $zone, frame $f: $what" >> "$out/index.txt"
  done
  rm -rf "$work"
}

jobs="${QUELT_JOBS:-3}"
first=1
for zone in "${zones[@]}"; do
  while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do sleep 1; done
  shoot "$zone" "$first" &
  first=0
done
# The bot leaves a tutorial page at once: the page (and a red switch that
# waits unshot before its field) come from the e2e run that lingers on them.
QUELT_PLAY_SCREENSHOTS="$out/direct" bash tests/e2e/zone_screenshots.sh > "$out/direct.log" 2>&1 || true
for kept in zone2_tutorial:100 zone61_switch:400; do
  name="${kept%%:*}" f="${kept#*:}"
  [ -f "$out/direct/$name.png" ] || { echo "no $name frame: see $out/direct.log"; continue; }
  mv "$out/direct/$name.png" "$out/${name}_$f.png"
  zone="${name%%_*}"
  echo "${name}_$f.png zone ${zone#zone}, frame $f (started straight into the zone): ${name#*_}" >> "$out/index.txt"
done
wait
sort -o "$out/index.txt" "$out/index.txt"
cat "$out/index.txt"
$shots check "$out"/zone*_*.png
