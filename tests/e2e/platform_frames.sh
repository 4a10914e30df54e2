#!/usr/bin/env bash
# A headless run of N frames exits 0 with one trace line per frame, and a
# malformed input script stops start-up with status 1 naming the line.
set -euo pipefail
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cd "$QUELT_GAME_DIR"

QUELT_FRAMES=120 QUELT_TRACE="$work/trace.txt" "$QUELT_GAME"
lines=$(wc -l < "$work/trace.txt")
[ "$lines" -eq 120 ] || { echo "trace has $lines lines, want 120"; exit 1; }
head -n1 "$work/trace.txt" | grep -q '^frame=1 state=' || { echo "bad first line"; head -n1 "$work/trace.txt"; exit 1; }
tail -n1 "$work/trace.txt" | grep -q '^frame=120 state=' || { echo "bad last line"; exit 1; }

printf '1 key:RETURN 1\n7 pad0:LT 1.5\n' > "$work/bad.txt"
status=0
QUELT_INPUT="$work/bad.txt" QUELT_FRAMES=10 "$QUELT_GAME" 2> "$work/err.txt" || status=$?
[ "$status" -eq 1 ] || { echo "malformed script gave status $status, want 1"; exit 1; }
grep -q 'bad.txt:2: trigger value' "$work/err.txt" || { echo "error does not name the line:"; cat "$work/err.txt"; exit 1; }
[ "$(wc -l < "$work/err.txt")" -eq 1 ] || { echo "want a one-line message:"; cat "$work/err.txt"; exit 1; }
echo ok
