#!/usr/bin/env bash
# The cheats page from the flight computer's desktop, on a save that holds
# designer access (profile value 153): ALL AWARDS, BBC MICRO PALETTE, SHADER1
# then SHADER3 (off again), KESTO SFX and COLOUR; back to the desktop; the
# reward effects of six medals held and released on their detail pages; the
# page again for CLEAR SETTINGS; QUIT. The save then holds the reset words.
set -euo pipefail
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
source "$QUELT_E2E_DIR/lib/trace.sh"
export QUELT_LOCALTIME=2013-12-17T07:30:00

home="$work/data"
folder="$home/Halvern Studios/Tarvenix®Quelt"
mkdir -p "$folder"
printf '[displaysettings]\nwidth=960\nheight=544\n' > "$folder/config.ini"
XDG_DATA_HOME="$home" QUELT_FRAMES=60 "$QUELT_GAME" > /dev/null
user="$(ls "$folder/savedata")"
save="$folder/savedata/$user/data_0.bin"
# Value 153 is word 7 of slot 153.
python3 - "$QUELT_E2E_DIR" "$save" "$user" <<'PY'
import struct, sys
sys.path.insert(0, sys.argv[1])
import savereader
image = savereader.read_image(sys.argv[2], sys.argv[3])
struct.pack_into("<i", image, (153 * 8 + 7) * 4, 1)
savereader.write_image(sys.argv[2], sys.argv[3], image)
PY

python3 "$QUELT_E2E_DIR/fc_cheats_input.py" "$work/script.txt" > "$work/marks.txt"
mark() { sed -n "s/^$1=//p" "$work/marks.txt"; }
shots=""
if [ -n "${QUELT_SCREENSHOT:-}" ]; then
  shots="$(mark awards),$(mark desktop_bbc),$(mark cleared)"
  for m in 0 6 12 54 114 131; do shots="$shots,$(mark early$m),$(mark held$m)"; done
fi
status=0
XDG_DATA_HOME="$home" QUELT_INPUT="$work/script.txt" QUELT_TRACE="$work/trace.txt" \
  QUELT_FRAMES=$(( $(mark end) + 40 )) QUELT_SCREENSHOT_FRAMES="$shots" "$QUELT_GAME" || status=$?
expect "exit status" "$status" 0

at() { field "$(mark "$1")" "$2"; }
designer=$(( 1 << 15 ))
bbc=$(( 1 << 2 ))
expect "desktop: state" "$(at desktop state)" 39
expect "designer access from the save" "$(at desktop cheats)" "$designer"
expect "page: state" "$(at page state)" 49
expect "awards: cheats" "$(at awards cheats)" "$designer"
expect "bbc: cheats" "$(at bbc cheats)" $(( designer | bbc ))
expect "shader1" "$(at shader1 shadermode)" 1
expect "shader3 over shader1" "$(at shader3 shadermode)" 0
expect "colour: cheats" "$(at colour cheats)" $(( designer | bbc ))
expect "back: state" "$(at desktop_bbc state)" 39
expect "back: page" "$(at desktop_bbc phase)" 0
# The effects: shown while held on an unlocked medal, the frame kept as the
# medal's row says; released, every frame is cleared again.
for m in 0 6 12 54 114 131; do
  expect "medal $m: page" "$(at held$m phase)" 40
  expect "medal $m: medal" "$(at held$m medal)" "$m"
  keep=1
  [ "$m" = 54 ] && keep=0
  expect "medal $m: held" "$(at held$m keepframe)" "$keep"
  expect "medal $m: released" "$(at released$m keepframe)" 0
done
# Medal 0: three polygons and their mirror images; medal 6 adds 72 scanline
# quads; medal 12's discs fill the table of 360.
expect "medal 0: quads" "$(at held0 quads)" 12
expect "medal 6: quads" "$(at held6 quads)" 84
expect "medal 12: quads" "$(at held12 quads)" 360
[ "$(at held54 particles)" -ge 30 ] || fail "medal 54: no burst ($(at held54 particles) particles)"
[ "$(at held114 particles)" -ge 30 ] || fail "medal 114: no sparks ($(at held114 particles) particles)"
expect "medal 131: the emitter's thirty and one more a frame" "$(at held131 particles)" 90
expect "back: desktop" "$(at desktop_again phase)" 0
expect "again: state" "$(at page2 state)" 49

frames="$(wc -l < "$work/trace.txt")"
[ "$frames" -lt $(( $(mark end) + 40 )) ] || fail "QUIT did not end the run ($frames frames)"

# The reset: zone 0's best time back to none, zones 0 and 1 open, the medals
# (135 among them), the options (3: KESTO SFX) and value 153 cleared, the
# clear mark and the thrust level set.
saved="$(python3 "$QUELT_E2E_DIR/savereader.py" "$save" "$user" 0,1,2,9,841,890,1231,794,650)"
case "$saved" in
  *"crc=ok"*"w0=0 w1=1 w2=10000 w9=1 w841=0 w890=0 w1231=0 w794=1 w650=1") ;;
  *) fail "save: $saved" ;;
esac
echo ok
