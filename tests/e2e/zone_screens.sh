#!/usr/bin/env bash
# PLAY into zone 1's briefing, START, both tutorial pages, flight, the pause
# menu (ZONE SELECT, CANCEL, RESUME), the zone's exit, the results screen with
# its new-zone notice, CONTINUE into zone 2's briefing; the trace follows the
# screens and the save file holds zone 1's record, zone 2 opened and one zone
# completed.
set -euo pipefail
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export XDG_DATA_HOME="$work/data"
cd "$QUELT_GAME_DIR"

source "$QUELT_E2E_DIR/lib/trace.sh"
# A small window keeps the software-rendered frames cheap.
mkdir -p "$XDG_DATA_HOME/Halvern Studios/Tarvenix®Quelt"
printf '[displaysettings]\nwidth=320\nheight=180\nfullscreen=0\naamode=0\n' \
  > "$XDG_DATA_HOME/Halvern Studios/Tarvenix®Quelt/config.ini"

# Return is fire and Escape the cancel in menus; in flight Escape is start.
# S is down and A left in menus.
cat > "$work/script.txt" <<'SCRIPT'
26 key:RETURN 1
27 key:RETURN 0
40 key:RETURN 1
41 key:RETURN 0
60 key:RETURN 1
61 key:RETURN 0
90 key:RETURN 1
91 key:RETURN 0
120 key:RETURN 1
121 key:RETURN 0
160 key:RETURN 1
161 key:RETURN 0
220 key:ESCAPE 1
221 key:ESCAPE 0
240 key:S 1
241 key:S 0
244 key:S 1
245 key:S 0
250 key:RETURN 1
251 key:RETURN 0
270 key:A 1
271 key:A 0
275 key:RETURN 1
276 key:RETURN 0
290 key:RETURN 1
291 key:RETURN 0
SCRIPT
# QUELT_EXIT_AFTER passes the exit after ten seconds of play (frame 851); the
# results screen comes up at 910 with its new-zone notice, and the scores are
# sent from 912.
cat >> "$work/script.txt" <<'SCRIPT'
930 key:RETURN 1
931 key:RETURN 0
950 key:RETURN 1
951 key:RETURN 0
SCRIPT
status=0
QUELT_EXIT_AFTER=600 QUELT_INPUT="$work/script.txt" QUELT_TRACE="$work/trace.txt" QUELT_FRAMES=1000 "$QUELT_GAME" || status=$?
expect "exit status" "$status" 0

# first frame whose field NAME is VALUE, at or after frame FROM
first() {  # first NAME VALUE FROM
  sed -n "s/^frame=\([0-9]*\) .*\b$1=$2\b.*/\1/p" "$work/trace.txt" | awk -v from="$3" '$1 >= from' | head -1
}
expect "zone 1 briefing" "$(field 60 briefing)" 1
expect "briefing counts its frames" "$(field 89 briefing)" 30
expect "first tutorial page" "$(field 90 tutorialpage)" 0
expect "second tutorial page" "$(field 150 tutorialpage)" 1
expect "pages done, zone started" "$(field 200 briefing) $(field 200 tutorialpage)" "0 -1"
expect "frame colour in flight" "$(field 400 framecolour)" $((0x30FFFFFF))
expect "paused" "$(field 220 paused)" 1
expect "ZONE SELECT asks" "$(field 250 pauseconfirm)" 4
expect "CANCEL goes back" "$(field 275 pauseconfirm) $(field 275 paused)" "0 1"
expect "RESUME" "$(field 290 paused)" 0
exit_at="$(first complete 60 0)"
[ -n "$exit_at" ] || fail "the exit was never passed"
expect "results computed" "$(field $((exit_at + 58)) zonexp)" 80
expect "new zone notice" "$(field $((exit_at + 60)) newzone) $(field $((exit_at + 60)) complete)" "1 1"
# Then the scores of boards 0 and 1 are sent behind the saving overlay: the
# zone-complete screen is hidden and fire swallowed until they are up (a
# fixed number of frames headless, where the leaderboard jobs run in
# lockstep with the frames). The notice's RETURN comes after that.
saving="$(first uploads 2 "$exit_at")"
[ -n "$saving" ] || fail "no scores were sent after the zone"
expect "saving overlay" "$(field "$saving" hsopen) $(field "$saving" online) $(field "$saving" complete)" "1 5 1"
saved="$(first online 6 "$saving")"
[ -n "$saved" ] && [ "$saved" -lt 930 ] || fail "the scores were still being sent at the notice's RETURN (frame 930)"
expect "zone-complete screen back" "$(field "$saved" hsopen) $(field "$saved" uploads) $(field "$saved" newzone)" "0 0 1"
expect "notice closed by RETURN" "$(field 929 newzone) $(field 931 newzone)" "1 0"
next="$(first result 21 900)"
[ -n "$next" ] || fail "CONTINUE did not lead on"
expect "zone 2 briefing" "$(field $((next + 1)) briefing) $(field $((next + 1)) state)" "2 1"

folder="$XDG_DATA_HOME/Halvern Studios/Tarvenix®Quelt/savedata"
user="$(ls "$folder")"
read_save() { python3 "$QUELT_E2E_DIR/savereader.py" "$folder/$user/data_0.bin" "$user" "$@"; }
expect "save image" "$(read_save)" "length=5132 crc=ok volume=28000"
# Zone 1's best score, best time, best rescues and XP, zone 2's state and
# the zones-completed count.
expect "saved records" "$(read_save --words 8,10,11,13,17,1103)" "word8=0 word10=10 word11=20 word13=80 word17=1 word1103=1"
echo ok
