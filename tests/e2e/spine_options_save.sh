#!/usr/bin/env bash
# Boot to the title, into the main menu, OPTIONS, lower the music volume,
# SAVE PROGRESS, back, QUIT; the save file holds the new volume, a second
# run starts with it, and a damaged file is replaced by the defaults and kept
# beside them.
set -euo pipefail
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export XDG_DATA_HOME="$work/data"
cd "$QUELT_GAME_DIR"

source "$QUELT_E2E_DIR/lib/trace.sh"

# Keys: Return selects, S and D are down and right, A is left, Escape
# is the menus' cancel.
cat > "$work/script.txt" <<'SCRIPT'
26 key:RETURN 1
27 key:RETURN 0
40 key:S 1
41 key:S 0
44 key:S 1
45 key:S 0
50 key:RETURN 1
51 key:RETURN 0
60 key:A 1
70 key:A 0
75 key:S 1
76 key:S 0
80 key:S 1
81 key:S 0
85 key:RETURN 1
86 key:RETURN 0
95 key:ESCAPE 1
96 key:ESCAPE 0
105 key:D 1
106 key:D 0
110 key:RETURN 1
111 key:RETURN 0
SCRIPT
status=0
QUELT_INPUT="$work/script.txt" QUELT_TRACE="$work/trace.txt" QUELT_FRAMES=300 "$QUELT_GAME" || status=$?
expect "exit status" "$status" 0

expect "boot on tick 24" "$(field 24 state)" 52
expect "title on tick 25" "$(field 25 state)" 12
expect "press on tick 26 reaches the menu" "$(field 26 state)" 0
expect "options" "$(field 52 state)" 2
expect "back in the menu" "$(field 97 state)" 0
frames="$(wc -l < "$work/trace.txt")"
[ "$frames" -lt 300 ] || fail "QUIT did not end the run ($frames frames)"
volume="$(field 80 musicvolume)"
[ -n "$volume" ] && [ "$volume" -lt 28000 ] || fail "volume not lowered: '$volume'"

folder="$XDG_DATA_HOME/Halvern Studios/Tarvenix®Quelt/savedata"
user="$(ls "$folder")"
save="$folder/$user/data_0.bin"
read_save() { python3 "$QUELT_E2E_DIR/savereader.py" "$1" "$user"; }
expect "saved image" "$(read_save "$save")" "length=5132 crc=ok volume=$volume"

# A second run starts with the saved volume.
QUELT_TRACE="$work/trace.txt" QUELT_FRAMES=30 "$QUELT_GAME"
expect "volume loaded" "$(field 30 musicvolume)" "$volume"

# One flipped byte: the defaults are written and the rejected file is kept.
python3 - "$save" <<'PY'
import sys
p = sys.argv[1]
b = bytearray(open(p, "rb").read())
b[1000] ^= 0x01
open(p, "wb").write(bytes(b))
PY
cp "$save" "$work/damaged.bin"
QUELT_TRACE="$work/trace.txt" QUELT_FRAMES=30 "$QUELT_GAME"
expect "defaults written" "$(read_save "$save")" "length=5132 crc=ok volume=28000"
cmp "$save.bad" "$work/damaged.bin" || fail "rejected file not kept as data_0.bin.bad"
expect "default volume in use" "$(field 30 musicvolume)" 28000
echo ok
