#!/usr/bin/env bash
# Screens of zone play in a 960 x 544 window, started straight into a zone
# (QUELT_ZONE): zone 2's tutorial page and its flight with the HUD, and bonus
# zone 61 left alone until its first red field comes down, the red switch
# before it (housing and order number in red, not the blue of the outlined
# walls); none of them empty or flat. Then zones whose map is missing or
# damaged: the game plays neither, says why on stderr and in the message box,
# and is back at the main menu (the only part the sanitizer build runs).
# With QUELT_PLAY_SCREENSHOTS=DIR the frames are kept there
# (zone2_tutorial.png, zone2_flight.png, zone61_switch.png).
set -euo pipefail
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
source "$QUELT_E2E_DIR/lib/trace.sh"
shots="python3 $QUELT_E2E_DIR/lib/shots.py"

# play ZONE FRAMES SCRIPT [GAME]: a run straight into ZONE with screenshots
# of FRAMES ("-": none, nothing drawn).
play() {
  local zone="$1" frames="$2" script="$3" game="${4:-$QUELT_GAME}" last skip=0
  rm -rf "$work/home" "$work/shots" && mkdir -p "$work/shots" "$work/home/Halvern Studios/Tarvenix®Quelt"
  printf '[displaysettings]\nwidth=960\nheight=544\nfullscreen=0\naamode=0\n' \
    > "$work/home/Halvern Studios/Tarvenix®Quelt/config.ini"
  last="${frames##*,}"
  [ "$frames" != - ] || { frames="" last=200 skip=1; }
  # From the game's own folder: it reads data/ from where it runs.
  (cd "$(dirname "$game")" && XDG_DATA_HOME="$work/home" QUELT_ZONE="$zone" QUELT_INPUT="$script" \
    QUELT_TRACE="$work/trace.txt" QUELT_TRACE_OBJECTS=1 QUELT_SCREENSHOT="$work/shots" QUELT_SCREENSHOT_FRAMES="$frames" \
    QUELT_SKIP_DRAW=$skip QUELT_FRAMES=$((last + 1)) "$game" > "$work/stdout.txt" 2> "$work/stderr.txt") || fail "zone $zone: exit status $?"
}
shot() { echo "$work/shots/frame_$(printf %05d "$1").png"; }
keep() {  # keep FRAME NAME
  [ -z "${QUELT_PLAY_SCREENSHOTS:-}" ] || { mkdir -p "$QUELT_PLAY_SCREENSHOTS"; cp "$(shot "$1")" "$QUELT_PLAY_SCREENSHOTS/$2.png"; }
}

# The sanitizer build checks the unplayable maps only (the frames are the
# Release build's to judge).
sanitized="${QUELT_E2E_SANITIZED:-0}"

# A press passes the title; three more go through the briefing and the
# tutorial page (pad A is fire in flight, so none after that).
cat > "$work/through.txt" <<'SCRIPT'
1 pad0:CONNECTED 1
30 pad0:A 1
32 pad0:A 0
70 pad0:A 1
72 pad0:A 0
110 pad0:A 1
112 pad0:A 0
150 pad0:A 1
152 pad0:A 0
SCRIPT
if [ "$sanitized" = 0 ]; then
  play 2 100,600 "$work/through.txt"
  expect "zone 2's tutorial page" "$(field 100 tutorialpage)" 2
  expect "zone 2 in flight" "$(field 600 briefing) $(field 600 death) $(field 600 lives)" "0 0 3"
  $shots check "$(shot 100)" "$(shot 600)" || fail "an empty screen"
  keep 100 zone2_tutorial
  keep 600 zone2_flight

  # Zone 61 has no briefing: the title press starts it, then no input.
  head -3 "$work/through.txt" > "$work/alone.txt"
  play 61 400 "$work/alone.txt"
  [ "$(field 400 lasers)" != "-" ] || fail "zone 61: no laser field up at frame 400"
  switch="$(sed -n 400p "$work/trace.txt" | tr ' ' '\n' | sed -n 's/^inview=//p' | tr ',' '\n' | awk -F: '$2 == 21')"
  [ -n "$switch" ] || fail "zone 61: no switch in view at frame 400"
  camera="$(field 400 camerax)"
  IFS=: read -r _ _ mapx y size _ <<< "$switch"
  # The switch's cell on the 960 x 544 screen: two pixels a unit.
  x=$(( (mapx - camera) * 2 )) y=$(( y * 2 )) side=$(( size * 4 ))
  $shots check "$(shot 400)" || fail "an empty screen"
  # Its housing is red (not slate) and its order number wears red (not blue).
  $shots colour "$(shot 400)" 9E1010 "$x" "$y" "$side" "$side" 800 || fail "zone 61: the red switch does not read red"
  $shots colour "$(shot 400)" 2050A0 "$((x - 32))" "$((y - 32))" "$((side + 64))" "$((side + 64))" 0 100 ||
    fail "zone 61: a blue badge on the red switch"
  keep 400 zone61_switch
fi

# A game folder of its own whose data are the real ones but for the maps of
# zones 2 (missing) and 3 (cut short).
mkdir -p "$work/game/data"
cp "$QUELT_GAME" "$work/game/quelt"
for entry in "$QUELT_GAME_DIR"/data/*; do
  case "$(basename "$entry")" in zonemap2.dat | zonemap3.dat) ;; *) ln -s "$entry" "$work/game/data/" ;; esac
done
head -c 1000 "$QUELT_GAME_DIR/data/zonemap3.dat" > "$work/game/data/zonemap3.dat"
for zone in 2 3; do
  play "$zone" - "$work/through.txt" "$work/game/quelt"
  case "$zone" in
    2) why="missing" ;;
    3) why="damaged: wrong size" ;;
  esac
  grep -q "zone $zone: map data.zonemap$zone.dat $why" "$work/stderr.txt" || { cat "$work/stderr.txt"; fail "zone $zone: no error on stderr"; }
  at="$(sed -n 's/^frame=\([0-9]*\) .*\bmsgbox=1\b.*/\1/p' "$work/trace.txt" | head -1)"
  [ -n "$at" ] || fail "zone $zone: no message box"
  expect "zone $zone: back at the main menu under the box" "$(field "$at" state)" 0
  [ -z "$(sed -n 's/^frame=\([0-9]*\) .*\bstate=1\b.*\bbriefing=0\b.*\bscroll=[1-9].*/\1/p' "$work/trace.txt")" ] ||
    fail "zone $zone: a map that did not load was played"
done
echo "zone screenshots: ok"
