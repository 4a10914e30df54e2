#!/usr/bin/env bash
# A tour of the flight computer on a fresh profile at a fixed local time:
# every page from the desktop, the alarm ringing on the clock page, the
# calculator's codes, the comms reader closed by Escape, the diary by its
# hidden row, a mines board won and one lost, then QUIT; the save keeps the
# medals won on the way and the wallpaper count. Mines boards come from the
# shared random generator, so a first run reads each board from the trace
# and the next one plays it.
set -euo pipefail
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cd "$QUELT_GAME_DIR"
source "$QUELT_E2E_DIR/lib/trace.sh"
export QUELT_LOCALTIME=2013-12-17T07:30:00

mark() { sed -n "s/^$1=//p" "$work/marks.txt"; }
run() {  # run BOARD_A BOARD_B [screenshot frames]
  rm -rf "$work/data"
  # The small render target: the tour is long.
  mkdir -p "$work/data/Halvern Studios/Tarvenix®Quelt"
  printf '[displaysettings]\nwidth=960\nheight=544\n' > "$work/data/Halvern Studios/Tarvenix®Quelt/config.ini"
  python3 "$QUELT_E2E_DIR/fc_input.py" "$work/script.txt" "$1" "$2" > "$work/marks.txt"
  local status=0
  XDG_DATA_HOME="$work/data" QUELT_INPUT="$work/script.txt" QUELT_TRACE="$work/trace.txt" \
    QUELT_FRAMES=$(( $(mark end) + 40 )) QUELT_SCREENSHOT_FRAMES="${3:-}" "$QUELT_GAME" || status=$?
  expect "exit status" "$status" 0
}
board() { echo "$(field "$1" minecells0),$(field "$1" minecells1)"; }

run - -
board_a="$(board "$(mark mines_a)")"
run "$board_a" -
board_b="$(board "$(mark mines_b)")"
[ "$board_a" != "$board_b" ] || fail "RESET dealt the same board"
shots=""
[ -n "${QUELT_SCREENSHOT:-}" ] && shots="$(cut -d= -f2 "$work/marks.txt" | paste -sd,)"
run "$board_a" "$board_b" "$shots"

page() {  # page MARK PHASE
  expect "$1: state" "$(field "$(mark "$1")" state)" 39
  expect "$1: page" "$(field "$(mark "$1")" phase)" "$2"
}
page desktop 0
page wallpaper 0
page clock 61
page grid 39
page detail 40
page hostiles41 41
page hostiles52 52
page concept 18
page gallery 62
page comms 60
page reader 60
page comms_closed 60
page diary 91
page stats 90
expect "calculator" "$(field "$(mark calc)" calc)" -4
expect "mines won" "$(field "$(mark perfect)" mines)" 2
expect "mines lost" "$(field "$(mark lose)" mines)" 1

# The alarm rings with sound 6 every 120 frames while the clock page shows.
rings="$(awk -v a="$(mark alarm)" -v b="$(mark clock)" '
  { split($1, f, "="); if (f[2] >= a && f[2] <= b && $0 ~ / sfx=6( |$)/) print f[2] }' "$work/trace.txt")"
[ "$(echo "$rings" | wc -w)" -ge 3 ] || fail "alarm rang on frames '$rings'"
echo "$rings" | awk 'NR > 1 && $1 - prev != 120 { bad = 1 } { prev = $1 } END { exit bad }' ||
  fail "alarm not every 120 frames: $rings"

frames="$(wc -l < "$work/trace.txt")"
[ "$frames" -lt $(( $(mark end) + 40 )) ] || fail "QUIT did not end the run ($frames frames)"

# Medals 4, 6 and 21 and one wallpaper change are in the save.
folder="$work/data/Halvern Studios/Tarvenix®Quelt/savedata"
user="$(ls "$folder")"
saved="$(python3 "$QUELT_E2E_DIR/savereader.py" "$folder/$user/data_0.bin" "$user" --check --words 836,852,972,1207)"
case "$saved" in
  *"crc=ok"*"word836=1 word852=1 word972=1 word1207=1") ;;
  *) fail "save: $saved" ;;
esac
echo ok
