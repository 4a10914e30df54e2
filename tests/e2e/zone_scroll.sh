#!/usr/bin/env bash
# Into zone 1 from the title: PLAY, zone select, fire. The zone's map is on
# screen (tile sprites shown), the scroll rises 0.5 px a frame, boosting
# makes it rise faster, and walls are built when tiles pass near the ship.
set -euo pipefail
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export XDG_DATA_HOME="$work/data"
cd "$QUELT_GAME_DIR"
source "$QUELT_E2E_DIR/lib/trace.sh"

cat > "$work/script.txt" <<SCRIPT
26 key:RETURN 1
27 key:RETURN 0
60 key:RETURN 1
61 key:RETURN 0
90 pad0:A 1
91 pad0:A 0
250 pad0:RB 1
350 pad0:RB 0
SCRIPT
QUELT_INPUT="$work/script.txt" QUELT_TRACE="$work/trace.txt" QUELT_FRAMES=420 "$QUELT_GAME" ||
  fail "exit status $?"

# The first frame of zone 1 whose tile window ran.
first="$(sed -n 's/^frame=\([0-9]*\) state=1 .*\bzone=1\b.*\btiles=.*/\1/p' "$work/trace.txt" | head -n 1)"
[ -n "$first" ] || fail "zone 1 never started"
[ "$first" -lt 120 ] || fail "zone 1 started late, at frame $first"
shown="$(field "$first" tiles)"
[ "$shown" -gt 0 ] || fail "no tile shown on the zone's first frame"
# 0.5 px a frame: 50 px over 100 frames.
rise=$(( $(field $((first + 100)) scroll) - $(field "$first" scroll) ))
[ "$rise" -ge 49 ] && [ "$rise" -le 51 ] || fail "scroll rose $rise px in 100 frames, want 50"
# Boosting for 100 frames: up to 4 px a frame.
boosted=$(( $(field 350 scroll) - $(field 250 scroll) ))
[ "$boosted" -gt 300 ] && [ "$boosted" -le 400 ] || fail "boosted scroll rose $boosted px in 100 frames"
grep -q '\bwalls=[1-9]' "$work/trace.txt" || fail "no walls were built near the ship"
expect "camera on the ship start" "$(field "$first" camerax)" 766
echo ok
