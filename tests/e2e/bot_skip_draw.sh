#!/usr/bin/env bash
# QUELT_SKIP_DRAW=1 leaves the GPU's work out of the frames no screenshot
# needs and nothing else: the zone bot plays zone 1 with it (as the bots
# always do), then its script is replayed twice from the same save, drawn
# on every frame and with the option, each taking screenshots of the first
# briefing frame (which shows the zone-select frame before it unchanged), a
# frame of flight and the zone-complete screen (the run's last). Both
# replays give the bot's trace byte for byte, and the screenshots are the
# same images.
set -euo pipefail
[ -z "${QUELT_E2E_SANITIZED:-}" ] || { echo "skipped in the sanitizer build"; exit 0; }
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
source "$QUELT_E2E_DIR/lib/bot.sh"

bot_home "$work/home" designer
bot_run "$work/zone1" "$work/home" --zones 1 || { cat "$work/zone1.result"; fail "the bot lost zone 1"; }
cat "$work/zone1.result"
trace="$work/zone1/trace.txt"
briefing="$(awk '/ state=8 /{s=1} s && / state=1 /{sub("frame=", "", $1); print $1; exit}' "$trace")"
complete="$(grep " complete=1 " "$trace" | tail -1 | cut -d' ' -f1 | cut -d= -f2)"
[ -n "$briefing" ] && [ -n "$complete" ] || fail "no briefing or zone-complete frame in the bot's trace"
flight=$(( (briefing + complete) / 2 ))
shots="$briefing,$flight,$complete"
echo "screenshots of frames $shots"

for skip in 0 1; do
  rm -rf "$work/replay.home"
  cp -r "$work/zone1.home" "$work/replay.home"
  (cd "$QUELT_GAME_DIR" &&
    XDG_DATA_HOME="$work/replay.home" QUELT_INPUT="$work/zone1/script.txt" QUELT_TRACE="$work/trace$skip.txt" \
      QUELT_TRACE_OBJECTS=1 QUELT_SKIP_DRAW=$skip QUELT_SCREENSHOT="$work/shots$skip" \
      QUELT_SCREENSHOT_FRAMES="$shots" "$QUELT_GAME" > /dev/null)
  cmp -s "$work/trace$skip.txt" "$trace" || fail "the replay with QUELT_SKIP_DRAW=$skip differs from the bot's trace"
done
for frame in ${shots//,/ }; do
  name="$(printf 'frame_%05d.png' "$frame")"
  [ -s "$work/shots0/$name" ] || fail "no screenshot $name"
  cmp -s "$work/shots0/$name" "$work/shots1/$name" || fail "$name differs when the other frames are not drawn"
done
echo ok
