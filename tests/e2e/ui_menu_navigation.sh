#!/usr/bin/env bash
# The main menu driven by keys, pad, stick and mouse: W/A/S/D move the
# selection, the d-pad and the stick move it too, Return, pad A and a mouse
# release activate OPTIONS (Escape comes back), Left Ctrl does nothing in a
# menu, and the pointer hides from the pad's first use until the mouse moves.
# A second run binds the arrow keys in config_game.ini.
set -euo pipefail
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export XDG_DATA_HOME="$work/data"
cd "$QUELT_GAME_DIR"

source "$QUELT_E2E_DIR/lib/trace.sh"
pressed_frames() {  # the frames on which a button was activated, as "frame:id"
  sed -n 's/^frame=\([0-9]*\) .*\bpressed=\([0-9][0-9]*\).*/\1:\2/p' "$work/trace.txt" | tr '\n' ' '
}

# Menu slots: 0 PLAY, 1 FLIGHT COMPUTER, 2 OPTIONS (left column, top down),
# 3 HIGH SCORES, 4 CREDITS, 5 QUIT (right column). OPTIONS is id 6.
script() {  # script RIGHT DOWN LEFT UP
  cat <<SCRIPT
26 key:RETURN 1
27 key:RETURN 0
29 mouse:X 0.05
29 mouse:Y 0.05
34 key:$2 1
35 key:$2 0
36 key:$1 1
37 key:$1 0
38 key:$3 1
39 key:$3 0
40 key:$4 1
41 key:$4 0
42 pad0:DOWN 1
43 pad0:DOWN 0
44 pad0:LY -1
45 pad0:LY 0
46 pad0:LY 1
47 pad0:LY 0
48 pad0:LY -1
49 pad0:LY 0
50 pad0:A 1
51 pad0:A 0
60 key:ESCAPE 1
61 key:ESCAPE 0
70 key:$2 1
71 key:$2 0
72 key:$2 1
73 key:$2 0
74 key:RETURN 1
75 key:RETURN 0
84 key:ESCAPE 1
85 key:ESCAPE 0
94 mouse:X 0.29375
94 mouse:Y 0.9444
96 mouse:LEFT 1
98 mouse:LEFT 0
108 key:ESCAPE 1
109 key:ESCAPE 0
118 key:LCTRL 1
119 key:LCTRL 0
SCRIPT
}

run() {  # run WHAT RIGHT DOWN LEFT UP
  script "$2" "$3" "$4" "$5" > "$work/script.txt"
  QUELT_INPUT="$work/script.txt" QUELT_TRACE="$work/trace.txt" QUELT_FRAMES=125 "$QUELT_GAME" ||
    fail "$1: exit status $?"
  expect "$1: main menu" "$(field 33 state)" 0
  expect "$1: down" "$(field 34 button)" 1
  expect "$1: right" "$(field 36 button)" 4
  expect "$1: left" "$(field 38 button)" 1
  expect "$1: up" "$(field 40 button)" 0
  expect "$1: d-pad down" "$(field 42 button)" 1
  expect "$1: stick down" "$(field 44 button)" 2
  expect "$1: stick up" "$(field 46 button)" 1
  expect "$1: stick down again" "$(field 48 button)" 2
  expect "$1: pad A opens the options" "$(field 51 state)" 2
  expect "$1: back" "$(field 62 state)" 0
  expect "$1: Return opens the options" "$(field 75 state)" 2
  expect "$1: back again" "$(field 86 state)" 0
  expect "$1: the mouse release opens the options" "$(field 99 state)" 2
  expect "$1: back once more" "$(field 110 state)" 0
  expect "$1: activations" "$(pressed_frames)" "50:6 74:6 98:6 "
  expect "$1: Left Ctrl in a menu" "$(field 125 state)" 0
  expect "$1: pointer shown after the mouse moved" "$(field 41 padused)" 0
  expect "$1: pointer hidden after the d-pad" "$(field 42 padused)" 1
  expect "$1: still hidden" "$(field 94 padused)" 1
  expect "$1: shown once the mouse moved" "$(field 95 padused)" 0
}

run "W/A/S/D" D S A W
folder="$XDG_DATA_HOME/Halvern Studios/Tarvenix®Quelt"
mkdir -p "$folder"
printf '[keyboard]\nl_up=23\nl_down=25\nl_left=22\nl_right=24\n' > "$folder/config_game.ini"
run "arrows" RIGHT DOWN LEFT UP
echo ok
