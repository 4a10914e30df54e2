#!/usr/bin/env bash
# A short fixture zone compiled as zone 0 into a copy of the game folder: a
# turret ahead, a capsule with one survivor, three blue switches side by
# side that fall to shots in the order 1, 2, 3, the blue field of sequence 3
# across the corridor above them, and the exit. Flown by pad: the turret is
# shot, the capsule taken, the switches shot in order (the field goes off
# before the ship gets there), the exit passed without a life lost, and the
# zone-complete screen comes up. QUELT_OBJECTS_SCREENSHOTS=folder keeps the
# run's screenshots (frames 90, 290, 375, 530, 556, 580, 705 and, the
# zone-complete screen, 759).
set -euo pipefail
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export XDG_DATA_HOME="$work/data"
source "$QUELT_E2E_DIR/lib/trace.sh"

mkdir -p "$work/source/zones" "$work/source/paths" "$work/built" "$work/game/data"
cat > "$work/source/zones/zone0.txt" <<'ZONE'
; The objects fixture: a turret ahead, a capsule with one survivor, three
; blue switches that fall to shots (facing 0) in the order 1, 2, 3, the blue
; field of sequence 3 across the corridor above them, and the exit.
legend
. empty
# tile=32
S start
T turret mode=0 colour=0 sequence=0 direction=0
c capsule kind=0 amount=1
1 switch colour=0 order=1 facing=0
2 switch colour=0 order=2 facing=0
3 switch colour=0 order=3 facing=0
w tile=32 laser direction=0 colour=0 sequence=3 variant=0
x tile=32 laser direction=0 colour=0 sequence=3 variant=1
y tile=32 laser direction=0 colour=0 sequence=3 variant=2
z tile=32 laserclose direction=0 colour=0 sequence=3 variant=3
E exit
map
##########################...........##########################
##########################...........##########################
##########################...........##########################
##########################...........##########################
##########################...........##########################
##########################...........##########################
##########################...........##########################
##########################...........##########################
##########################.....E.....##########################
##########################...........##########################
##########################...........##########################
##########################...........##########################
##########################...........##########################
##########################...........##########################
##########################...........##########################
#########################x...........y#########################
#########################w...........z#########################
##########################...........##########################
##########################...1.2.3...##########################
##########################...........##########################
##########################...........##########################
##########################...........##########################
##########################...........##########################
##########################.....c.....##########################
##########################...........##########################
##########################...........##########################
##########################...........##########################
##########################...........##########################
##########################.....T.....##########################
##########################...........##########################
##########################...........##########################
##########################...........##########################
##########################...........##########################
##########################...........##########################
##########################...........##########################
##########################...........##########################
##########################.....S.....##########################
ZONE
"$QUELT_GAME_DIR/../tools/quelt_datatool" --source "$work/source" --out "$work/built" --only zones > "$work/datatool.txt" 2>&1 ||
  { cat "$work/datatool.txt"; fail "the fixture zone does not compile"; }
# The copy: the built fixture files, links to everything else.
for f in "$QUELT_GAME_DIR"/data/*; do
  [ -e "$work/built/$(basename "$f")" ] || ln -s "$f" "$work/game/data/"
done
cp "$work/built"/* "$work/game/data/"

# Pad: A through the title and the briefing's START (the zone starts on
# frame 37), then fire, boost (RB) and the d-pad. The ship holds x 236 while
# the camera moves: the switches stand 64 px apart, and 17 frames of the
# d-pad move the view about that far.
cat > "$work/script.txt" <<'SCRIPT'
1 pad0:CONNECTED 1
26 pad0:A 1
27 pad0:A 0
36 pad0:A 1
37 pad0:A 0
40 pad0:A 1
110 pad0:A 0
110 pad0:RB 1
180 pad0:RB 0
340 pad0:LEFT 1
357 pad0:LEFT 0
360 pad0:A 1
415 pad0:A 0
417 pad0:RIGHT 1
434 pad0:RIGHT 0
437 pad0:A 1
492 pad0:A 0
494 pad0:RIGHT 1
511 pad0:RIGHT 0
514 pad0:A 1
569 pad0:A 0
571 pad0:LEFT 1
580 pad0:LEFT 0
585 pad0:RB 1
800 pad0:RB 0
SCRIPT
shots=()
if [ -n "${QUELT_OBJECTS_SCREENSHOTS:-}" ]; then
  mkdir -p "$QUELT_OBJECTS_SCREENSHOTS"
  shots=(QUELT_SCREENSHOT="$QUELT_OBJECTS_SCREENSHOTS" QUELT_SCREENSHOT_FRAMES=90,290,375,530,556,580,705,759)
else
  # Without screenshots a small window keeps the software-rendered frames
  # cheap (below 1280 pixels wide the frame is drawn at its standard size).
  mkdir -p "$XDG_DATA_HOME/Halvern Studios/Tarvenix®Quelt"
  printf '[displaysettings]\nwidth=320\nheight=180\nfullscreen=0\naamode=0\n' \
    > "$XDG_DATA_HOME/Halvern Studios/Tarvenix®Quelt/config.ini"
fi
status=0
(cd "$work/game" && env "${shots[@]}" QUELT_ZONE=0 QUELT_INPUT="$work/script.txt" QUELT_TRACE="$work/trace.txt" \
  QUELT_FRAMES=760 "$QUELT_GAME") || status=$?
expect "exit status" "$status" 0

# first NAME VALUE: the first frame whose field NAME is VALUE
first() { sed -n "s/^frame=\([0-9]*\) .*\b$1=$2\b.*/\1/p" "$work/trace.txt" | head -1; }
start="$(first enemies 1)"
[ -n "$start" ] || fail "the zone never started with its turret"
expect "zone start" "$(field "$start" zone) $(field "$start" progress) $(field "$start" fields) $(field "$start" survivors)" "0 0 1 0"
turret="$(first enemies 0)"
[ -n "$turret" ] || fail "the turret was never shot down"
[ "$(field "$turret" score)" -gt "$(field "$start" score)" ] || fail "no score for the turret"
rescued="$(first survivors 1)"
[ -n "$rescued" ] || fail "the capsule was never taken"
# Progress steps 1, 2, 3 and never back (no WRONG ORDER! reset).
steps="$(sed -n 's/.*\bprogress=\([0-9]*\).*/\1/p' "$work/trace.txt" | uniq | tr '\n' ' ')"
expect "security progress" "$steps" "0 1 2 3 "
third="$(first progress 3)"
expect "the field goes off with the third switch" "$(field $((third - 1)) fields) $(field "$third" fields)" "1 0"
expect "switches disabled" "$(field "$third" switches)" 3
# The field's lower corners sit at zone row 20 (y -640 + 32 + scroll): the
# ship (y 200) meets it once the scroll passes 568.
[ "$(field "$third" scroll)" -lt 568 ] || fail "the field went off only at scroll $(field "$third" scroll)"
passed="$(first exit 1)"
[ -n "$passed" ] || fail "the exit was never passed"
expect "zone-complete countdown" "$(field "$passed" complete)" 60
lives="$(sed -n 's/.*\blives=\([0-9]*\).*/\1/p' "$work/trace.txt" | sort -u | tr '\n' ' ')"
expect "no life lost" "$lives" "3 "
done_at="$(first complete 1)"
[ -n "$done_at" ] || fail "the zone-complete screen never came up"
expect "zone-complete screen" "$(field "$done_at" state) $(field "$done_at" survivors) $(field "$done_at" lives)" "1 1 3"
echo ok
