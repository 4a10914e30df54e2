#!/usr/bin/env bash
# scripts/minigame_bots.sh [OUT]: the long bot runs. Each minigame bot plays
# its game to the win from a save with missions 4, 5, 6, 18, 19 and 20 open; the save
# must then hold the game's medals (and space coconuts' best score). Each
# run's script is replayed in a full-size window for screenshots of the
# intro, play, the pause overlay and the won screen (OUT/<game>/shots/).
# Needs a Release build (scripts/build.sh release).
set -euo pipefail
cd "$(dirname "$0")/.."
out="$(realpath -m "${1:-build/minigame_bots}")"
export QUELT_GAME="$PWD/build/game/quelt" QUELT_E2E_DIR="$PWD/tests/e2e" ALSOFT_DRIVERS=null QUELT_HEADLESS=1
[ -x "$QUELT_GAME" ] || { echo "build first: scripts/build.sh release"; exit 2; }
work="$out"
source tests/e2e/lib/minigames.sh
rm -rf "$out"
mkdir -p "$out"

# first_frame OUT EXPR: the first frame of the run whose trace line matches.
first_frame() { grep -m1 -E "$2" "$1/trace.txt" | sed 's/^frame=\([0-9]*\) .*/\1/'; }

play() {  # play NAME GAME STATE MEDALS [WORDS [BOT ARGS...]]
  local name="$1" game="$2" state="$3" medals="$4" words="${5:-}" home="$out/$1.home" run="$out/$1"
  shift 5 || shift $#
  local line save user
  line="$(minigame_home "$home")"
  save="${line% *}"
  user="${line##* }"
  cp -r "$home" "$run.replayhome"
  local started=$SECONDS
  XDG_DATA_HOME="$home" minigame_bot "$game" "$run" "$@"
  echo "$name: $((SECONDS - started)) s"
  local shown
  shown="$(python3 tests/e2e/savereader.py "$save" "$user" --show "$medals" ${words:+--words "$words"})"
  echo "$name save: $shown"
  case "$shown" in *=0\ *|*=0) fail "$name: the save lacks a medal or the best score: $shown" ;; esac
  # Screenshots from the replay, in the default window.
  rm -f "$run.replayhome/Halvern Studios/Tarvenix®Quelt/config.ini"
  local intro playing paused won
  intro="$(first_frame "$run" " state=$state .* (phase|round)=0 ")"
  playing="$(first_frame "$run" " playframes=250 ")"
  paused="$(first_frame "$run" " paused=1 ")"
  won="$(wc -l < "$run/trace.txt")"
  mkdir -p "$run/shots"
  XDG_DATA_HOME="$run.replayhome" QUELT_MINIGAME="$state" QUELT_INPUT="$run/script.txt" \
    QUELT_SCREENSHOT="$run/shots" QUELT_SCREENSHOT_FRAMES="$((intro + 10)),$playing,$((paused + 5)),$((won - 5))" \
    "$QUELT_GAME"
  ls "$run/shots"
}

play snake snake 42 119,43
play coconuts coconuts 43 39,118 656
play invaders invaders 47 134,138
play memory memory 45 132
# Three rounds: player 1 wins, a draw, player 1 on its own bomb.
play bombs bombs 46 133 "" --rounds 3
expect "bomb challenge tallies" "$(last_field "$out/bombs" wins1) $(last_field "$out/bombs" wins2)" "1 1"
# All ten levels in each mode; the best level saved is 10.
play thrust thrust 44 120,40 650
play thrust8 thrust 44 120,40,41 650 --eight-bit
expect "best thrust level" "$(last_field "$out/thrust8" maxlevel)" 10
echo "all the bots won"
