# Shared by the zone bot's runs (tests/e2e/bot_*.sh, scripts/bot.sh):
# source it after setting $work.
source "$QUELT_E2E_DIR/lib/trace.sh"
ZONEBOT="$QUELT_E2E_DIR/../../tools/bot/zonebot.py"

# bot_home DIR [designer]: a per-user folder with a small window (the bot
# plays many frames) and the save a first start writes; with "designer",
# designer access on (profile value 153), so zone select and the warp grid
# reach every zone.
bot_home() {
  local home="$1" folder
  folder="$home/Halvern Studios/Tarvenix®Quelt"
  mkdir -p "$folder"
  printf '[displaysettings]\nwidth=480\nheight=272\nfullscreen=0\naamode=0\n' > "$folder/config.ini"
  XDG_DATA_HOME="$home" QUELT_FRAMES=40 "$QUELT_GAME" > /dev/null
  if [ "${2:-}" = designer ]; then
    bot_read_save "$home" --designer 1
    case "$(bot_read_save "$home" --check --words 1231)" in
      *"crc=ok"*"word1231=1") ;;
      *) echo "the designer save was not written"; exit 1 ;;
    esac
  fi
}

# bot_read_save HOME ARGS...: the save reader on a per-user folder's save.
bot_read_save() {
  local folder="$1/Halvern Studios/Tarvenix®Quelt/savedata" user
  shift
  user="$(ls "$folder")"
  python3 "$QUELT_E2E_DIR/savereader.py" "$folder/$user/data_0.bin" "$user" "$@"
}

# bot_run OUT HOME ARGS...: the bot plays from a copy of HOME (OUT.play;
# a second copy, OUT.home, stays as it was for the replay); its result lines
# go to OUT.result. Returns the bot's exit status.
bot_run() {
  local out="$1" home="$2"
  shift 2
  rm -rf "$out" "$out.home" "$out.play"
  cp -r "$home" "$out.home"
  cp -r "$home" "$out.play"
  XDG_DATA_HOME="$out.play" python3 "$ZONEBOT" "$out" "$@" > "$out.result"
}

# bot_resume OUT PART ARGS...: the next part of a campaign whose save is in
# OUT.play (left by bot_run OUT or an earlier part): the bot plays on from
# it into OUT.partPART (its start kept in OUT.partPART.home for the replay),
# counting the replays of OUT.result, to which its result lines are added.
# Returns the bot's exit status.
bot_resume() {
  local out="$1" part status=0
  part="$out.part$2"
  shift 2
  [ -d "$out.play" ] || { echo "no campaign save in $out.play"; return 2; }
  rm -rf "$part" "$part.home"
  cp -r "$out.play" "$part.home"
  touch "$out.result"
  XDG_DATA_HOME="$out.play" python3 "$ZONEBOT" "$part" --history "$out.result" "$@" > "$part.result" || status=$?
  cat "$part.result" >> "$out.result"
  return "$status"
}

# bot_replays OUT [FRAMES]: the run's script, replayed alone from the save it
# started from, gives the same trace byte for byte (with FRAMES, its first
# FRAMES frames: a long run's start, where the sample has no time for all).
# Like the bot's run, the replay draws only screenshot frames (QUELT_SKIP_DRAW,
# unless set otherwise).
bot_replays() {
  local out="$1" frames="${2:-0}" lines
  # In the game folder, as the bot ran it (the zone maps are read from there).
  (cd "$(dirname "$QUELT_GAME")" &&
    XDG_DATA_HOME="$out.home" QUELT_INPUT="$out/script.txt" QUELT_TRACE="$out/replay.txt" QUELT_TRACE_OBJECTS=1 \
      QUELT_SKIP_DRAW="${QUELT_SKIP_DRAW:-1}" QUELT_FRAMES="$frames" "$QUELT_GAME" > /dev/null)
  lines="$(wc -l < "$out/trace.txt")"
  [ "$frames" = 0 ] || [ "$frames" -ge "$lines" ] || lines="$frames"
  head -n "$lines" "$out/replay.txt" | cmp -s - <(head -n "$lines" "$out/trace.txt") ||
    { diff <(head -n "$lines" "$out/replay.txt") <(head -n "$lines" "$out/trace.txt") | head -5
      echo "the replay of $out differs"; exit 1; }
}

# bot_clean_trace OUT ZONE: the zone's run shows it complete (result 23 in a
# bonus zone) and never game over, out of time or too few survivors.
bot_clean_trace() {
  local out="$1" zone="$2"
  if [ "$zone" -gt 50 ] && [ "$zone" -ne 70 ]; then
    grep -q " result=23 " "$out/trace.txt" || { echo "zone $zone: no result 23"; exit 1; }
  else
    grep -q " state=1 .* complete=[1-9]" "$out/trace.txt" || { echo "zone $zone: never complete"; exit 1; }
  fi
  ! grep -qE " result=(14|19|20) " "$out/trace.txt" || { echo "zone $zone: a failed result in the trace"; exit 1; }
}
