#!/usr/bin/env bash
# The credits game: CREDITS from the main menu, a second of fire from where
# the ship starts (every letter knocked off is worth a hundred), boost held
# to the wrap (the scroll starts again at 250 with the score at 0), Escape
# back to the menu and QUIT.
set -euo pipefail
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export XDG_DATA_HOME="$work/data"
cd "$QUELT_GAME_DIR"
source "$QUELT_E2E_DIR/lib/trace.sh"
# A small window keeps the 3,000 frames quick: the standard-definition target.
folder="$XDG_DATA_HOME/Halvern Studios/Tarvenix®Quelt"
mkdir -p "$folder"
printf '[displaysettings]\nwidth=480\nheight=272\nfullscreen=0\naamode=0\n' > "$folder/config.ini"

cat > "$work/script.txt" <<'SCRIPT'
26 key:RETURN 1
27 key:RETURN 0
34 key:D 1
35 key:D 0
36 key:S 1
37 key:S 0
40 key:RETURN 1
41 key:RETURN 0
50 key:LCTRL 1
110 key:LCTRL 0
210 key:LSHIFT 1
3000 key:LSHIFT 0
3010 key:ESCAPE 1
3011 key:ESCAPE 0
3020 key:S 1
3021 key:S 0
3030 key:RETURN 1
3031 key:RETURN 0
SCRIPT
status=0
QUELT_INPUT="$work/script.txt" QUELT_TRACE="$work/trace.txt" QUELT_FRAMES=3100 "$QUELT_GAME" || status=$?
expect "QUIT ends the program" "$status" 0
expect "CREDITS" "$(field 40 state)" 14
expect "the scroll starts at 150" "$(field 41 scroll)" 149
score="$(field 200 score)"
[ "$score" -gt 0 ] || fail "no letter was hit: score '$score'"
expect "a hundred a letter" "$((score % 100))" 0
expect "the score holds once the sparks are out" "$(field 205 score)" "$score"
wrap="$(sed -n 's/^frame=\([0-9]*\) .*\bscroll=250\b.*/\1/p' "$work/trace.txt" | head -1)"
[ -n "$wrap" ] && [ "$wrap" -gt 2700 ] && [ "$wrap" -lt 3000 ] || fail "no wrap with boost held: '$wrap'"
expect "the wrap clears the score" "$(field "$wrap" score)" 0
expect "Escape" "$(field 3010 state)" 0
expect "QUIT is the last frame" "$(tail -1 "$work/trace.txt" | sed 's/^frame=\([0-9]*\) .*/\1/')" 3030
echo ok
