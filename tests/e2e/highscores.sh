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
  press 220 D; press 222 D                  # columns 1 and 2: FRIENDS a second later
  for f in 400 404 408 412; do press $f S; done           # page down to the end of the friends
  for f in 416 420 424 428 432 436; do press $f W; done   # and up to the elite line
  press 440 A                               # column 1: GLOBAL again
  press 620 S; press 662 S                  # page down twice
  printf '700 mouse:X 0.57\n700 mouse:Y 0.93\n702 mouse:LEFT 1\n704 mouse:LEFT 0\n'  # the player row
  press 740 A; press 742 S                  # the chooser: ZONE 1
  press 920 ESCAPE
  press 930 S; press 934 S; press 938 RETURN  # QUIT
} > "$work/tour/input.txt"
play tour 1000
t="$work/tour/trace.txt"
[ "$(cat "$work/tour/status")" = 0 ] || run_fail "tour: exit status $(cat "$work/tour/status")" "$work/tour/out.txt"
texpect "$t" "opened" 41 hsopen 1
texpect "$t" "waits a second" 95 online 6
start="$(first_frame "$t" online 2)"
[ -n "$start" ] && [ "$start" -ge 100 ] && [ "$start" -le 103 ] || run_fail "tour: the fetch started on frame '$start'" "$t"
for kv in online=6 hsboard=0 hstab=0 hstop=3 hsrange=5 hsplayer=1 hsfirst=41; do
  texpect "$t" "master board" 219 "${kv%=*}" "${kv#*=}"
done
texpect "$t" "FRIENDS" 399 hstab 1
texpect "$t" "FRIENDS" 399 hsfirst 11
texpect "$t" "FRIENDS" 399 hstop 1
i=0
for want in 15 19 20 20 16 12 8 4 1 1; do
  texpect "$t" "friends paging $i" $((401 + 4 * i)) hsfirst "$want"
  i=$((i + 1))
done
texpect "$t" "GLOBAL again" 619 hstab 0
texpect "$t" "GLOBAL again" 619 hsfirst 41
texpect "$t" "page down" 661 hsfirst 45
texpect "$t" "page down" 699 hsfirst 49
texpect "$t" "the player row" 739 hsfirst 41
texpect "$t" "ZONE 1" 919 hsboard 1
texpect "$t" "ZONE 1" 919 online 6
texpect "$t" "Escape" 922 hsopen 0
texpect "$t" "Escape" 922 state 0
last="$(tail -1 "$t" | sed 's/^frame=\([0-9]*\).*/\1/')"
[ "$last" -lt 990 ] || run_fail "tour: QUIT did not end the run (last frame $last)" "$t"
exit $failed
