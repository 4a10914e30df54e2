#!/usr/bin/env bash
# The high-score screen over a store of demo players: the master board a
# second after opening, the FRIENDS tab, paging to both ends, a click on the
# player row, the chooser, Escape and QUIT; then signing out (before and
# during a fetch), a held bomb cancelling a fetch, and closing the window
# while a request never answers. Fetches end on the job thread's clock, so
# the checks look at the last frame of a span.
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
  press 250 D; press 252 D                  # columns 1 and 2: FRIENDS a second later
  for f in 450 454 458 462; do press $f S; done   # page down to the end of the friends
  for f in 466 470 474 478 482 486; do press $f W; done  # and up to the elite line
  press 490 A                               # column 1: GLOBAL again
  press 700 S; press 752 S                  # page down twice
  printf '800 mouse:X 0.57\n800 mouse:Y 0.93\n802 mouse:LEFT 1\n804 mouse:LEFT 0\n'  # the player row
  press 850 A; press 852 S                  # the chooser: ZONE 1
  press 1050 ESCAPE
  press 1060 S; press 1064 S; press 1068 RETURN  # QUIT
} > "$work/tour/input.txt"
play tour 1200
t="$work/tour/trace.txt"
[ "$(cat "$work/tour/status")" = 0 ] || run_fail "tour: exit status $(cat "$work/tour/status")" "$work/tour/out.txt"
texpect "$t" "opened" 41 hsopen 1
texpect "$t" "waits a second" 95 online 6
start="$(first_frame "$t" online 2)"
[ -n "$start" ] && [ "$start" -ge 100 ] && [ "$start" -le 103 ] || run_fail "tour: the fetch started on frame '$start'" "$t"
for kv in online=6 hsboard=0 hstab=0 hstop=3 hsrange=5 hsplayer=1 hsfirst=41; do
  texpect "$t" "master board" 249 "${kv%=*}" "${kv#*=}"
done
texpect "$t" "FRIENDS" 449 hstab 1
texpect "$t" "FRIENDS" 449 hsfirst 11
texpect "$t" "FRIENDS" 449 hstop 1
i=0
for want in 15 19 20 20 16 12 8 4 1 1; do
  texpect "$t" "friends paging $i" $((451 + 4 * i)) hsfirst "$want"
  i=$((i + 1))
done
texpect "$t" "GLOBAL again" 699 hstab 0
texpect "$t" "GLOBAL again" 699 hsfirst 41
texpect "$t" "page down" 751 hsfirst 45
texpect "$t" "page down" 799 hsfirst 49
texpect "$t" "the player row" 849 hsfirst 41
texpect "$t" "ZONE 1" 1049 hsboard 1
texpect "$t" "ZONE 1" 1049 online 6
texpect "$t" "Escape" 1052 hsopen 0
texpect "$t" "Escape" 1052 state 0
last="$(tail -1 "$t" | sed 's/^frame=\([0-9]*\).*/\1/')"
[ "$last" -lt 1100 ] || run_fail "tour: QUIT did not end the run (last frame $last)" "$t"

# --- Signed out at start: one box per HIGH SCORES press ---------------------------
new_run signedout "[user]\nlogged_on = 0\n"
{ open_high_scores; press 60 ESCAPE; press 70 RETURN; press 80 ESCAPE; } > "$work/signedout/input.txt"
play signedout 100
t="$work/signedout/trace.txt"
[ "$(count_rises "$t" msgbox 1)" = 2 ] || run_fail "signed out: $(count_rises "$t" msgbox 1) boxes, want 2" "$t"
texpect "$t" "signed out" 100 hsopen 0
texpect "$t" "signed out" 100 state 0

# --- Signed out during the fetch: one box, the fetch ends --------------------------
# The game pumps the service twice a frame: pump 206 is frame 103, inside a
# fetch whose replies take 30 pumps.
new_run midfetch "latency = 30\n[user]\nsign_out_at = 206\n"
{ open_high_scores; press 200 ESCAPE; } > "$work/midfetch/input.txt"
play midfetch 320
t="$work/midfetch/trace.txt"
[ "$(count_rises "$t" msgbox 1)" = 1 ] || run_fail "mid-fetch: $(count_rises "$t" msgbox 1) boxes, want 1" "$t"
[ -n "$(first_frame "$t" online 4)" ] || run_fail "mid-fetch: the fetch was not given up" "$t"
texpect "$t" "mid-fetch" 320 online 6
texpect "$t" "mid-fetch" 320 hsopen 0

# --- A held bomb cancels the fetch ----------------------------------------------------
new_run cancel "latency = 40\n"
{ open_high_scores; printf '103 key:ESCAPE 1\n105 key:ESCAPE 0\n'; press 300 ESCAPE; } > "$work/cancel/input.txt"
play cancel 310
t="$work/cancel/trace.txt"
[ -n "$(first_frame "$t" online 4)" ] || run_fail "cancel: never CANCELING" "$t"
for kv in online=6 hsopen=1 hstop=0 hsrange=0 hsplayer=0; do texpect "$t" "cancelled" 299 "${kv%=*}" "${kv#*=}"; done
texpect "$t" "cancelled, Escape" 302 hsopen 0

# --- The window closed while a request never answers ------------------------------------
new_run close "[failures]\nfind = silent\n"
open_high_scores > "$work/close/input.txt"
begin=$(date +%s)
play close 115
elapsed=$(($(date +%s) - begin))
[ "$(cat "$work/close/status")" = 0 ] || run_fail "close: exit status $(cat "$work/close/status")" "$work/close/out.txt"
texpect "$work/close/trace.txt" "close" 115 online 2
# The job waits 20 s for its answer: shutdown must not.
[ "$elapsed" -lt 15 ] || run_fail "close: the run took ${elapsed} s" "$work/close/out.txt"
exit $failed
