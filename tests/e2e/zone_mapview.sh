#!/usr/bin/env bash
# Zone 0 by pad: the map view opens at row -28 and the stick scrolls it down
# to about -44; two telepods dropped, one picked on the map with the d-pad,
# and the travel back ends on that telepod's drop.
set -euo pipefail
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export XDG_DATA_HOME="$work/data"
cd "$QUELT_GAME_DIR"
source "$QUELT_E2E_DIR/lib/trace.sh"

# The briefing's START (pad A on frame 36) starts the zone.
cat > "$work/script.txt" <<'SCRIPT'
1 pad0:CONNECTED 1
26 pad0:A 1
27 pad0:A 0
36 pad0:A 1
37 pad0:A 0
39 pad0:LB 1
40 pad0:LB 0
44 pad0:LY -1
89 pad0:LY 0
99 pad0:LB 1
100 pad0:LB 0
104 pad0:LEFT 1
144 pad0:LEFT 0
149 pad0:Y 1
150 pad0:Y 0
154 pad0:LEFT 1
179 pad0:LEFT 0
184 pad0:Y 1
185 pad0:Y 0
199 pad0:LB 1
200 pad0:LB 0
209 pad0:RIGHT 1
210 pad0:RIGHT 0
219 pad0:A 1
220 pad0:A 0
SCRIPT
QUELT_ZONE=0 QUELT_INPUT="$work/script.txt" QUELT_TRACE="$work/trace.txt" QUELT_FRAMES=339 "$QUELT_GAME"

expect "zone 0 runs" "$(field 39 zone)" 0
expect "map open" "$(field 40 mapview)" 1
s=$(field 40 mapscroll)
[ "$s" -ge -29 ] && [ "$s" -le -27 ] || fail "map view opens at row $s, want about -28"
s=$(field 89 mapscroll)
[ "$s" -ge -47 ] && [ "$s" -le -41 ] || fail "the stick took the map view to row $s, want about -44"
expect "map closed" "$(field 101 mapview)" 0
expect "closing by the map button does not travel" "$(field 102 travel)" 0
expect "first telepod" "$(( $(field 150 telepods) - $(field 148 telepods) ))" 1
expect "second telepod" "$(( $(field 185 telepods) - $(field 183 telepods) ))" 1
expect "map open again" "$(field 200 mapview)" 1
pick=$(field 214 podtarget)
# The ship flew left between the drops, so right of it lies the first one.
expect "right picks the telepod to the right" "$pick" 1
drop=149
expect "travel requested" "$([ "$(field 220 travel)" != 0 ] && echo 1 || echo 0)" 1
end=""
for f in $(seq 220 339); do
  if [ "$(field "$f" travel)" = 0 ]; then end=$f; break; fi
done
[ -n "$end" ] || fail "the travel never ended"
expect "arrival scroll" "$(field "$end" scroll)" "$(field $drop scroll)"
expect "arrival y" "$(field "$end" shipy)" "$(field $drop shipy)"
expect "arrival x" "$(field "$end" shipx)" "$(( $(field $drop shipx) - 7 ))"
echo ok
