#!/usr/bin/env bash
# The bomb challenge bot plays one round: player 1 digs its way to player 2
# and bombs it, player 2 wanders; a pause on the way; the script it wrote
# replays the same trace and the save holds the mission's medal. Then, in a
# fresh start of the game from that save, as from the desktop, QUIT in the
# pause overlay returns to the desktop. (scripts/minigame_bots.sh plays the
# draw and the lost round as well.)
set -euo pipefail
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
source "$QUELT_E2E_DIR/lib/minigames.sh"
minigame_start

minigame_bot bombs "$work/bombs" --rounds 1 --pause-at 200
expect "player 1's tally" "$(last_field "$work/bombs" wins1)" 1
expect "player 2's tally" "$(last_field "$work/bombs" wins2)" 0
grep -q " paused=1 " "$work/bombs/trace.txt" || fail "the overlay never opened"
grep -q " round=3 " "$work/bombs/trace.txt" || fail "player 2 was never hit"
replays_alike "$work/bombs" 46 "$work/replayhome"
expect "medal 133 saved" "$(python3 "$QUELT_E2E_DIR/savereader.py" "$save" "$user" --show 133)" "medal133=1"

minigame_bot bombs "$work/quit" --launched --quit --pause-at 60
expect "back on the desktop" "$(last_field "$work/quit" state)" 39
