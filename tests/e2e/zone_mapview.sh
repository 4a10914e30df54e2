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

cat > "$work/script.txt" <<'SCRIPT'
1 pad0:CONNECTED 1
26 pad0:A 1
27 pad0:A 0
30 pad0:LB 1
31 pad0:LB 0
35 pad0:LY -1
80 pad0:LY 0
90 pad0:LB 1
91 pad0:LB 0
95 pad0:LEFT 1
135 pad0:LEFT 0
140 pad0:Y 1
141 pad0:Y 0
145 pad0:LEFT 1
170 pad0:LEFT 0
175 pad0:Y 1
176 pad0:Y 0
190 pad0:LB 1
191 pad0:LB 0
200 pad0:RIGHT 1
201 pad0:RIGHT 0
210 pad0:A 1
211 pad0:A 0
SCRIPT
QUELT_ZONE=0 QUELT_INPUT="$work/script.txt" QUELT_TRACE="$work/trace.txt" QUELT_FRAMES=330 "$QUELT_GAME"

expect "zone 0 runs" "$(field 30 zone)" 0
expect "map open" "$(field 31 mapview)" 1
s=$(field 31 mapscroll)
[ "$s" -ge -29 ] && [ "$s" -le -27 ] || fail "map view opens at row $s, want about -28"
s=$(field 80 mapscroll)
[ "$s" -ge -47 ] && [ "$s" -le -41 ] || fail "the stick took the map view to row $s, want about -44"
expect "map closed" "$(field 92 mapview)" 0
expect "closing by the map button does not travel" "$(field 93 travel)" 0
expect "first telepod" "$(( $(field 141 telepods) - $(field 139 telepods) ))" 1
expect "second telepod" "$(( $(field 176 telepods) - $(field 174 telepods) ))" 1
expect "map open again" "$(field 191 mapview)" 1
pick=$(field 205 podtarget)
# The ship flew left between the drops, so right of it lies the first one.
expect "right picks the telepod to the right" "$pick" 1
drop=140
expect "travel requested" "$([ "$(field 211 travel)" != 0 ] && echo 1 || echo 0)" 1
end=""
for f in $(seq 211 330); do
  if [ "$(field "$f" travel)" = 0 ]; then end=$f; break; fi
done
[ -n "$end" ] || fail "the travel never ended"
expect "arrival scroll" "$(field "$end" scroll)" "$(field $drop scroll)"
expect "arrival y" "$(field "$end" shipy)" "$(field $drop shipy)"
expect "arrival x" "$(field "$end" shipx)" "$(( $(field $drop shipx) - 7 ))"
echo ok
