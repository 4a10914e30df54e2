#!/usr/bin/env bash
# The thrust bot flies the first level in the casual mode over its route of
# the compiled map (every pick-up, then out through the top), pausing once;
# the second level's intro follows, the best level is saved and the script
# it wrote replays the same trace. (scripts/minigame_bots.sh flies all ten
# levels in both modes.)
set -euo pipefail
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
source "$QUELT_E2E_DIR/lib/minigames.sh"
minigame_start

minigame_bot thrust "$work/thrust" --levels 1 --pause-at 300
expect "second level's intro" "$(last_field "$work/thrust" level)" 2
expect "best level" "$(last_field "$work/thrust" maxlevel)" 2
grep -q " paused=1 " "$work/thrust/trace.txt" || fail "the overlay never opened"
replays_alike "$work/thrust" 44 "$work/replayhome"
expect "best level saved" "$(python3 "$QUELT_E2E_DIR/savereader.py" "$save" "$user" --show 120 --words 650)" \
  "medal120=0 word650=2"
