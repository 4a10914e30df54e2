#!/usr/bin/env bash
# The snake bot plays the real game by pad input in lockstep: a fixed cycle
# through the board, one request a move, a pause on the way. Its first 5,000
# frames here (scripts/minigame_bots.sh plays to the win); the script it
# wrote replays the same trace.
set -euo pipefail
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
source "$QUELT_E2E_DIR/lib/minigames.sh"
minigame_start

minigame_bot snake "$work/snake" --frames 5000 --pause-at 200
expect "alive" "$(last_field "$work/snake" round)" 0
ships="$(last_field "$work/snake" ships)"
[ "$ships" -lt 33 ] || fail "no ship eaten in 5,000 frames"
grep -q " paused=1 " "$work/snake/trace.txt" || fail "the overlay never opened"
replays_alike "$work/snake" 42 "$work/replayhome"
