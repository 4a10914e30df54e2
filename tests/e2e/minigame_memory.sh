#!/usr/bin/env bash
# The memory test bot plays one round: player 1 remembers every card it has
# seen and wins, player 2 forgets; a pause on the way; the script it wrote
# replays the same trace and the save holds the mission's medal. Started as
# from the desktop, QUIT in the pause overlay returns to the desktop.
set -euo pipefail
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
source "$QUELT_E2E_DIR/lib/minigames.sh"
minigame_start

minigame_bot memory "$work/mem" --pause-at 200
expect "player 1's tally" "$(last_field "$work/mem" wins1)" 1
pairs="$(last_field "$work/mem" pairs1)"
[ "$pairs" -ge 11 ] || fail "player 1 won with $pairs pairs"
grep -q " paused=1 " "$work/mem/trace.txt" || fail "the overlay never opened"
replays_alike "$work/mem" 45 "$work/replayhome"
expect "medal 132 saved" "$(python3 "$QUELT_E2E_DIR/savereader.py" "$save" "$user" --show 132)" "medal132=1"

minigame_bot memory "$work/quit" --launched --quit --pause-at 60
expect "back on the desktop" "$(last_field "$work/quit" state)" 39
