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

cat > "$work/script.txt" <<'SCRIPT'
1 pad0:CONNECTED 1
26 pad0:A 1
27 pad0:A 0
34 pad0:A 1
35 pad0:A 0
45 pad0:A 1
46 pad0:A 0
50 pad0:LEFT 1
110 pad0:LEFT 0
115 pad0:RIGHT 1
160 pad0:RIGHT 0
170 pad0:RB 1
191 pad0:RB 0
220 pad0:A 1
235 pad0:A 0
240 pad0:B 1
243 pad0:UP 1
246 pad0:B 0
246 pad0:UP 0
250 pad0:Y 1
251 pad0:Y 0
260 pad0:X 1
260 pad0:UP 1
271 pad0:X 0
271 pad0:UP 0
300 pad0:START 1
301 pad0:START 0
321 pad0:START 1
322 pad0:START 0
SCRIPT
QUELT_INPUT="$work/script.txt" QUELT_TRACE="$work/trace.txt" QUELT_FRAMES=340 "$QUELT_GAME"

expect "zone 1 runs" "$(field 50 zone)" 1
# The start puts the camera over the ship's column and the ship at x 236:
# left and right then scroll the camera while the ship holds the middle.
expect "the ship holds the middle" "$(field 80 shipx)" 236
[ "$(field 110 camerax)" -lt "$(field 49 camerax)" ] || fail "left did not scroll the camera"
[ "$(field 160 camerax)" -gt "$(field 115 camerax)" ] || fail "right did not scroll the camera back"

step=$(( $(field 190 scroll) - $(field 189 scroll) ))
expect "boost takes the scroll step to 4" "$step" 4

expect "15 frames of fire" "$(( $(field 234 shots) - $(field 219 shots) ))" 3
# A bomb needs a throw: one with no speed of its own is not thrown.
expect "a bomb" "$(( $(field 247 bombs) - $(field 239 bombs) ))" 1
expect "a drop over the quota" "$(field 252 telepods)" "$(field 249 telepods)"

expect "aiming" "$(field 265 teleport)" 4
expect "jumping" "$(field 271 teleport)" 3
landed=""
for f in $(seq 272 290); do
  if [ "$(field "$f" teleport)" = 0 ]; then landed=$f; break; fi
done
[ -n "$landed" ] || fail "the jump never ended"
# The cursor went up 0.01, 0.01, 3.01, 6.01 and then 9 a frame for 11 frames: 72 px.
moved=$(( $(field 259 shipy) - $(field "$landed" shipy) ))
[ "$moved" -ge 69 ] && [ "$moved" -le 75 ] || fail "the jump moved the ship $moved px, want 72 within 3"

expect "paused" "$(field 305 paused)" 1
expect "the clock stands while paused" "$(field 319 timer)" "$(field 302 timer)"
expect "unpaused" "$(field 330 paused)" 0
[ "$(field 335 timer)" -gt "$(field 319 timer)" ] || fail "the clock runs again"
echo ok
