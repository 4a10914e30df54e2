#!/usr/bin/env bash
# The same input script twice, each from a fresh per-user folder (the game
# keeps a save file there), gives the same trace and the same frames.
set -euo pipefail
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cd "$QUELT_GAME_DIR"

cat > "$work/script.txt" <<'SCRIPT'
# a little of everything, then a close
2 key:RETURN 1
3 key:RETURN 0
4 mouse:X 0.5
4 mouse:Y 0.5
5 mouse:LEFT 1
6 mouse:LEFT 0
8 pad0:A 1
9 pad0:LX -0.75
10 window:focus 0
12 window:focus 1
14 window:size 400x300
16 mouse:WHEEL -2
40 window:close
SCRIPT

for run in 1 2; do
  mkdir -p "$work/run$run"
  XDG_DATA_HOME="$work/run$run/home" QUELT_INPUT="$work/script.txt" QUELT_LOCALTIME=2013-12-17T07:30:00 \
    QUELT_TRACE="$work/run$run/trace.txt" QUELT_SCREENSHOT="$work/run$run/shots" \
    QUELT_SCREENSHOT_FRAMES=1,13,20,39 "$QUELT_GAME"
  (cd "$work/run$run/shots" && sha256sum frame_*.png) > "$work/run$run/hashes.txt"
done
[ "$(wc -l < "$work/run1/trace.txt")" -eq 39 ] || { echo "want 39 frames before the close"; exit 1; }
[ "$(wc -l < "$work/run1/hashes.txt")" -eq 4 ] || { echo "want 4 screenshots"; cat "$work/run1/hashes.txt"; exit 1; }
cmp "$work/run1/trace.txt" "$work/run2/trace.txt"
cmp "$work/run1/hashes.txt" "$work/run2/hashes.txt"
echo ok
