#!/usr/bin/env bash
# An input script drives the device table: with QUELT_TRACE_INPUT the trace
# shows the keyboard rows, pad elements and mouse buttons held on each frame.
set -euo pipefail
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export XDG_DATA_HOME="$work/data"
cat > "$work/script.txt" <<'SCRIPT'
2 key:SPACE 1
3 key:SPACE 0
3 key:LCTRL 1
3 key:RALT 1
4 key:RALT 0
4 key:LCTRL 0
4 pad0:A 1
4 pad0:LX 1
5 pad0:A 0
5 pad0:LX 0
5 mouse:X 0.5
5 mouse:Y 0.25
5 mouse:LEFT 1
6 mouse:LEFT 0
6 window:focus 0
6 key:SPACE 1
6 pad0:B 1
7 window:focus 1
SCRIPT
cd "$QUELT_GAME_DIR"
QUELT_INPUT="$work/script.txt" QUELT_TRACE="$work/trace.txt" QUELT_TRACE_INPUT=1 QUELT_FRAMES=7 "$QUELT_GAME"

source "$QUELT_E2E_DIR/lib/trace.sh"
bit() {  # bit FRAME NAME N: 1 when bit N of the field is set
  local v; v="$(field "$1" "$2")"
  [ -n "$v" ] || { echo "frame $1 has no $2:"; sed -n "${1}p" "$work/trace.txt"; exit 1; }
  echo $(( (v >> $3) & 1 ))
}

expect "frame 1 keys" "$(field 1 keys0)" 0
expect "space on row 17" "$(bit 2 keys0 17)" 1
expect "AltGr is Right Alt" "$(bit 3 keys1 $((115 - 64)))" 1
expect "AltGr is not Left Ctrl" "$(bit 3 keys1 $((112 - 64)))" 0
expect "space released" "$(bit 3 keys0 17)" 0
expect "pad A is element 8" "$(bit 4 pad0 8)" 1
expect "left stick right is element 16" "$(bit 4 pad0 16)" 1
expect "pad released" "$(field 5 pad0)" 0
expect "left mouse button" "$(bit 5 mousebuttons 0)" 1
expect "mouse x" "$(field 5 mousex)" 500
expect "mouse y" "$(field 5 mousey)" 250
expect "inactive window: keys" "$(field 6 keys0)" 0
expect "inactive window: pad" "$(field 6 pad0)" 0
expect "active again: space" "$(bit 7 keys0 17)" 1
expect "active again: pad B" "$(bit 7 pad0 9)" 1
echo ok
