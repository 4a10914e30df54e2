#!/usr/bin/env bash
# The invaders bot clears the first level (aiming with lead, dodging bombs,
# a pause on the way); started as from the desktop, QUIT in the pause
# overlay returns to the flight computer. (scripts/minigame_bots.sh plays
# all four levels.)
set -euo pipefail
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
source "$QUELT_E2E_DIR/lib/minigames.sh"
minigame_start

minigame_bot invaders "$work/inv" --levels 1 --pause-at 400
expect "second level's intro" "$(last_field "$work/inv" level)" 2
expect "best level" "$(last_field "$work/inv" bestlevel)" 2
grep -q " paused=1 " "$work/inv/trace.txt" || fail "the overlay never opened"
replays_alike "$work/inv" 47 "$work/replayhome"

# From the desktop: QUIT leads back there and the desktop runs on.
minigame_bot invaders "$work/quit" --launched --quit --pause-at 100
expect "back on the desktop" "$(last_field "$work/quit" state)" 39
