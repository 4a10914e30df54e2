#!/usr/bin/env bash
# A zone whose way to the exit is walled off (a copy of the game folder
# whose zone 1 map has a solid row across the whole width, 14 rows up): the
# bot flies up to the wall, finds no way on and reports itself stuck with
# the zone, its row and column and the goal it could not reach, exiting
# non-zero.
set -euo pipefail
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
source "$QUELT_E2E_DIR/lib/bot.sh"

game="$work/game"
mkdir -p "$game/data"
cp "$QUELT_GAME" "$game/quelt"
for entry in "$QUELT_GAME_DIR"/data/*; do ln -s "$entry" "$game/data/$(basename "$entry")"; done
rm "$game/data/zonemap1.dat"
python3 - "$QUELT_GAME_DIR/data/zonemap1.dat" "$game/data/zonemap1.dat" <<'PY'
import struct, sys
cells = bytearray(open(sys.argv[1], "rb").read())
row = 14
for column in range(1, 64):  # tile layer 0, a plain solid block
    struct.pack_into("<h", cells, 2 * ((599 - row) * 384 + column), 244)
open(sys.argv[2], "wb").write(cells)
PY

bot_home "$work/home" designer
status=0
QUELT_GAME="$game/quelt" bot_run "$work/sealed" "$work/home" --zones 1 || status=$?
cat "$work/sealed.result"
[ "$status" != 0 ] || fail "the bot reported no failure"
line="$(grep "^zone=1 won=0 " "$work/sealed.result")" || fail "no lost zone reported"
case "$line" in
  *" result=stuck "*" row="1[0-3]" column="*" goal="*) ;;
  *) fail "not reported stuck below the wall: $line" ;;
esac
echo ok
