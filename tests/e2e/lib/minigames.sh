# Shared by the minigame bot runs: source it after setting $work.
source "$QUELT_E2E_DIR/lib/trace.sh"

# minigame_start: $XDG_DATA_HOME set to a fresh per-user folder made by
# minigame_home, and a copy of it in $work/replayhome for replays_alike.
# $save and $user name the save file and its user id.
minigame_start() {
  export XDG_DATA_HOME="$work/home"
  local line
  line="$(minigame_home "$XDG_DATA_HOME")"
  save="${line% *}"
  user="${line##* }"
  cp -r "$XDG_DATA_HOME" "$work/replayhome"
}
#
# minigame_home DIR: a per-user folder with a small window (the bots run
# many frames) and a save in which missions 4, 5, 6, 18, 19 and 20 are open
# (medals 98, 99, 100, 112, 113 and 114). Prints the save file's path and its user id.
minigame_home() {
  local home="$1" folder user
  folder="$home/Halvern Studios/Tarvenix®Quelt"
  mkdir -p "$folder"
  printf '[displaysettings]\nwidth=480\nheight=272\nfullscreen=0\naamode=0\n' > "$folder/config.ini"
  XDG_DATA_HOME="$home" QUELT_FRAMES=60 "$QUELT_GAME" > /dev/null
  user="$(ls "$folder/savedata")"
  python3 "$QUELT_E2E_DIR/savereader.py" "$folder/savedata/$user/data_0.bin" "$user" --unlock 98,99,100,112,113,114
  echo "$folder/savedata/$user/data_0.bin $user"
}

# minigame_bot MODE OUT ARGS...: the bot's run; fails with its trace's tail.
minigame_bot() {
  local mode="$1" out="$2"
  shift 2
  python3 "$QUELT_E2E_DIR/minigame_bot.py" "$mode" "$out" "$@" > "$out.result" ||
    { cat "$out.result"; tail -3 "$out/trace.txt"; echo "the $mode bot failed"; exit 1; }
  cat "$out.result"
}

# last_field OUT NAME: a field of the bot run's last trace line.
last_field() {
  tail -1 "$1/trace.txt" | tr ' ' '\n' | sed -n "s/^$2=//p"
}

# replays_alike OUT STATE HOME: the run's script, replayed alone from a copy
# of the save it started from, gives the same trace.
replays_alike() {
  local out="$1" state="$2" home="$3" lines
  XDG_DATA_HOME="$home" QUELT_MINIGAME="$state" QUELT_INPUT="$out/script.txt" QUELT_TRACE="$out/replay.txt" \
    QUELT_TRACE_OBJECTS=1 "$QUELT_GAME"
  lines="$(wc -l < "$out/trace.txt")"
  head -n "$lines" "$out/replay.txt" | cmp -s - "$out/trace.txt" ||
    { diff <(head -n "$lines" "$out/replay.txt") "$out/trace.txt" | head -5; echo "the replay of $out differs"; exit 1; }
}
