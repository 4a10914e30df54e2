#!/usr/bin/env bash
# The high-score screen over a store of demo players: the master board a
# second after opening, the FRIENDS tab, paging to both ends, a click on the
# player row, the chooser, Escape and QUIT. Fetches end on the job thread's
# clock, so the checks look at the last frame of a span.
set -u
work="$(mktemp -d /tmp/quelt_e2e_highscores_XXXXXX)"
trap 'rm -rf "$work"' EXIT
failed=0
source "$QUELT_E2E_DIR/lib/online.sh"
seed_store

# --- The tour ----------------------------------------------------------------
new_run tour ""
{
  open_high_scores
  press 200 D; press 202 D                  # columns 1 and 2: FRIENDS a second later
  for f in 360 364 368 372; do press $f S; done           # page down to the end of the friends
  for f in 376 380 384 388 392 396; do press $f W; done   # and up to the elite line
  press 400 A                               # column 1: GLOBAL again
  press 560 S; press 600 S                  # page down twice
  printf '640 mouse:X 0.57\n640 mouse:Y 0.93\n642 mouse:LEFT 1\n644 mouse:LEFT 0\n'  # the player row
  press 680 A; press 682 S                  # the chooser: ZONE 1
  press 840 ESCAPE
  press 846 S; press 850 S; press 854 RETURN  # QUIT
} > "$work/tour/input.txt"
play tour 900
t="$work/tour/trace.txt"
[ "$(cat "$work/tour/status")" = 0 ] || run_fail "tour: exit status $(cat "$work/tour/status")" "$work/tour/out.txt"
texpect "$t" "opened" 41 hsopen 1
texpect "$t" "waits a second" 95 online 6
start="$(first_frame "$t" online 2)"
[ -n "$start" ] && [ "$start" -ge 100 ] && [ "$start" -le 103 ] || run_fail "tour: the fetch started on frame '$start'" "$t"
for kv in online=6 hsboard=0 hstab=0 hstop=3 hsrange=5 hsplayer=1 hsfirst=41; do
  texpect "$t" "master board" 199 "${kv%=*}" "${kv#*=}"
done
texpect "$t" "FRIENDS" 359 hstab 1
texpect "$t" "FRIENDS" 359 hsfirst 11
texpect "$t" "FRIENDS" 359 hstop 1
i=0
for want in 15 19 20 20 16 12 8 4 1 1; do
  texpect "$t" "friends paging $i" $((361 + 4 * i)) hsfirst "$want"
  i=$((i + 1))
done
texpect "$t" "GLOBAL again" 559 hstab 0
texpect "$t" "GLOBAL again" 559 hsfirst 41
texpect "$t" "page down" 599 hsfirst 45
texpect "$t" "page down" 639 hsfirst 49
texpect "$t" "the player row" 679 hsfirst 41
texpect "$t" "ZONE 1" 839 hsboard 1
texpect "$t" "ZONE 1" 839 online 6
texpect "$t" "Escape" 842 hsopen 0
texpect "$t" "Escape" 842 state 0
last="$(tail -1 "$t" | sed 's/^frame=\([0-9]*\).*/\1/')"
[ "$last" -lt 890 ] || run_fail "tour: QUIT did not end the run (last frame $last)" "$t"
exit $failed
