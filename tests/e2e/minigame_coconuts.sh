#!/usr/bin/env bash
# The space coconuts bot clears the first level by the level checker's own
# search over the compiled map, pausing once; the script it wrote replays
# the same trace. (scripts/minigame_bots.sh plays all six levels.)
set -euo pipefail
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
source "$QUELT_E2E_DIR/lib/minigames.sh"
minigame_start

minigame_bot coconuts "$work/coco" --levels 1 --pause-at 300
expect "second level reached" "$(last_field "$work/coco" level)" 2
score="$(last_field "$work/coco" mgscore)"
[ "$score" -ge 10000 ] || fail "too few pick-ups on the way: $score"
grep -q " paused=1 " "$work/coco/trace.txt" || fail "the overlay never opened"
replays_alike "$work/coco" 43 "$work/replayhome"
