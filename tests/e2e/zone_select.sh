#!/usr/bin/env bash
# Zone select on a fresh profile: PLAY opens it on zone 1; D steps to zone 2,
# which is locked (Return does nothing); A steps back; the arrow buttons
# step by mouse; Escape leaves for the main menu; from a second visit Return
# starts zone 1.
set -euo pipefail
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export XDG_DATA_HOME="$work/data"
cd "$QUELT_GAME_DIR"
source "$QUELT_E2E_DIR/lib/trace.sh"

cat > "$work/script.txt" <<'SCRIPT'
26 key:RETURN 1
27 key:RETURN 0
34 key:RETURN 1
35 key:RETURN 0
50 key:D 1
51 key:D 0
60 key:RETURN 1
61 key:RETURN 0
70 key:A 1
71 key:A 0
80 mouse:X 0.96875
80 mouse:Y 0.5331
82 mouse:LEFT 1
84 mouse:LEFT 0
90 mouse:X 0.03125
92 mouse:LEFT 1
94 mouse:LEFT 0
110 key:ESCAPE 1
111 key:ESCAPE 0
120 key:RETURN 1
121 key:RETURN 0
130 key:RETURN 1
131 key:RETURN 0
SCRIPT
QUELT_INPUT="$work/script.txt" QUELT_TRACE="$work/trace.txt" QUELT_FRAMES=140 \
  QUELT_SCREENSHOT="$work" QUELT_SCREENSHOT_FRAMES=45,65 "$QUELT_GAME" || fail "exit status $?"
expect "PLAY opens zone select" "$(field 34 state)" 8
expect "on zone 1" "$(field 34 cursor)" 1
expect "fresh profile" "$(field 34 totalxp)" 0
expect "D steps right" "$(field 50 cursor)" 2
expect "zone 2 is locked" "$(field 62 state)" 8
expect "nothing selected" "$(field 62 zone)" 0
expect "A steps left" "$(field 70 cursor)" 1
expect "the right arrow" "$(field 84 cursor)" 2
expect "the left arrow" "$(field 94 cursor)" 1
expect "Escape leaves it" "$(field 110 state)" 0
expect "back in zone select" "$(field 120 state)" 8
expect "Return starts zone 1" "$(field 130 state)" 1
expect "zone 1" "$(field 130 zone)" 1
for f in 45 65; do [ -s "$work/frame_000$f.png" ] || fail "no screenshot of frame $f"; done
echo ok
