#!/usr/bin/env bash
# Zone 1 flown by pad, from PLAY and zone select: the camera scrolls while the ship holds x 236,
# boost, the gun's cadence, a bomb, a telepod drop over the quota, a short
# teleport, and the pause that stops the zone clock.
set -euo pipefail
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export XDG_DATA_HOME="$work/data"
cd "$QUELT_GAME_DIR"
source "$QUELT_E2E_DIR/lib/trace.sh"

# The briefing's START and its two tutorial pages take pad A on frames 55,
# 58 and 62; the zone starts on frame 63.
cat > "$work/script.txt" <<'SCRIPT'
1 pad0:CONNECTED 1
26 pad0:A 1
27 pad0:A 0
34 pad0:A 1
35 pad0:A 0
45 pad0:A 1
46 pad0:A 0
55 pad0:A 1
56 pad0:A 0
58 pad0:A 1
59 pad0:A 0
62 pad0:A 1
63 pad0:A 0
67 pad0:LEFT 1
127 pad0:LEFT 0
132 pad0:RIGHT 1
177 pad0:RIGHT 0
187 pad0:RB 1
208 pad0:RB 0
237 pad0:A 1
252 pad0:A 0
257 pad0:B 1
260 pad0:UP 1
263 pad0:B 0
263 pad0:UP 0
267 pad0:Y 1
268 pad0:Y 0
277 pad0:X 1
277 pad0:UP 1
288 pad0:X 0
288 pad0:UP 0
317 pad0:START 1
318 pad0:START 0
338 pad0:START 1
339 pad0:START 0
SCRIPT
QUELT_INPUT="$work/script.txt" QUELT_TRACE="$work/trace.txt" QUELT_FRAMES=357 "$QUELT_GAME"

expect "zone 1 runs" "$(field 67 zone)" 1
# The start puts the camera over the ship's column and the ship at x 236:
# left and right then scroll the camera while the ship holds the middle.
expect "the ship holds the middle" "$(field 97 shipx)" 236
[ "$(field 127 camerax)" -lt "$(field 66 camerax)" ] || fail "left did not scroll the camera"
[ "$(field 177 camerax)" -gt "$(field 132 camerax)" ] || fail "right did not scroll the camera back"

step=$(( $(field 207 scroll) - $(field 206 scroll) ))
expect "boost takes the scroll step to 4" "$step" 4

expect "15 frames of fire" "$(( $(field 251 shots) - $(field 236 shots) ))" 3
# A bomb needs a throw: one with no speed of its own is not thrown.
expect "a bomb" "$(( $(field 264 bombs) - $(field 256 bombs) ))" 1
expect "a drop over the quota" "$(field 269 telepods)" "$(field 266 telepods)"

expect "aiming" "$(field 282 teleport)" 4
expect "jumping" "$(field 288 teleport)" 3
landed=""
for f in $(seq 289 307); do
  if [ "$(field "$f" teleport)" = 0 ]; then landed=$f; break; fi
done
[ -n "$landed" ] || fail "the jump never ended"
# The cursor went up 0.01, 0.01, 3.01, 6.01 and then 9 a frame for 11 frames: 72 px.
moved=$(( $(field 276 shipy) - $(field "$landed" shipy) ))
[ "$moved" -ge 69 ] && [ "$moved" -le 75 ] || fail "the jump moved the ship $moved px, want 72 within 3"

expect "paused" "$(field 322 paused)" 1
expect "the clock stands while paused" "$(field 336 timer)" "$(field 319 timer)"
expect "unpaused" "$(field 347 paused)" 0
[ "$(field 352 timer)" -gt "$(field 336 timer)" ] || fail "the clock runs again"
echo ok
