#!/usr/bin/env bash
# A first run from an empty data home writes config.ini with the four display
# keys; a later run keeps a hand-edited file's other lines and values.
set -euo pipefail
home="$(mktemp -d)"
trap 'rm -rf "$home"' EXIT
export XDG_DATA_HOME="$home/data"
export QUELT_FRAMES=2
ini="$XDG_DATA_HOME/Halvern Studios/Tarvenix®Quelt/config.ini"

run() { (cd "$QUELT_GAME_DIR" && timeout 120 "$QUELT_GAME"); }

run
expected=$'[displaysettings]\nwidth=1280\nheight=720\nfullscreen=0\naamode=0'
if [[ "$(cat "$ini")" != "$expected" ]]; then
  echo "first run wrote:"; cat "$ini"; exit 1
fi

printf '; my settings\r\n[DisplaySettings]\r\nWidth = 960\r\nvsync=1\r\n\r\n[mine]\r\nkeep=this\r\n' > "$ini"
run
expected=$'; my settings\r\n[DisplaySettings]\r\nwidth=960\r\nvsync=1\r\nheight=720\r\nfullscreen=0\r\naamode=0\r\n\r\n[mine]\r\nkeep=this\r\n'
if [[ "$(cat "$ini"; echo x)" != "${expected}x" ]]; then
  echo "second run wrote:"; od -c "$ini" | head -20; exit 1
fi
echo ok
