#!/usr/bin/env bash
# The real game's sound reaches the output: OpenAL Soft's wave-file driver
# records the mix while the title plays its music, a Return press plays the
# interface sound and the main menu plays on. The recording runs in real
# time, so its length depends on how fast the run goes; the check therefore
# looks at the whole file, which holds music from the title onwards.
set -euo pipefail
if ! command -v sox >/dev/null 2>&1; then
  echo "sox is not installed: skipping the wave-output check"
  exit 0
fi
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export XDG_DATA_HOME="$work/data"
cd "$QUELT_GAME_DIR"

fail() { echo "$1"; [ -f "$work/trace.txt" ] && tail -n 5 "$work/trace.txt"; exit 1; }

cat >"$work/alsoft.conf" <<CONF
[general]
sample-type = int16
channels = mono
frequency = 22050
[wave]
file = $work/out.wav
CONF
cat >"$work/input.txt" <<'SCRIPT'
30 key:RETURN 1
31 key:RETURN 0
SCRIPT

ALSOFT_DRIVERS=wave ALSOFT_CONF="$work/alsoft.conf" QUELT_INPUT="$work/input.txt" \
  QUELT_FRAMES=300 QUELT_TRACE="$work/trace.txt" "$QUELT_GAME" || fail "quelt exited with $?"

# The press took the game from the title (12) to the main menu (0).
state="$(sed -n 's/^frame=300 state=\([0-9]*\).*/\1/p' "$work/trace.txt")"
[ "$state" = "0" ] || fail "frame 300 is in state '$state', want the main menu (0)"

[ -s "$work/out.wav" ] || fail "no wave file was written"
stat="$(sox "$work/out.wav" -n stat 2>&1)" || fail "sox cannot read the recording: $stat"
length="$(awk '/^Length \(seconds\)/ {print $3}' <<<"$stat")"
rms="$(awk '/^RMS +amplitude/ {print $3}' <<<"$stat")"
[ -n "$rms" ] || fail "no RMS amplitude in: $stat"
echo "recorded ${length}s, RMS amplitude $rms"
awk -v rms="$rms" 'BEGIN { exit !(rms > 0.005) }' || fail "the recording is silent (RMS $rms)"
