#!/usr/bin/env bash
# The high-score screen and the user's sign-in: signed out at start (one box
# per HIGH SCORES press), signed out during a fetch (one box, the fetch
# ends), a held bomb cancelling a fetch, and the window closed while a
# request never answers (the game still exits at once). The runs go side
# by side.
set -u
work="$(mktemp -d /tmp/quelt_e2e_hssession_XXXXXX)"
trap 'rm -rf "$work"' EXIT
failed=0
source "$QUELT_E2E_DIR/lib/online.sh"
seed_store

new_run signedout "[user]\nlogged_on = 0\n"
{ open_high_scores; press 60 ESCAPE; press 70 RETURN; press 80 ESCAPE; } > "$work/signedout/input.txt"
play signedout 100 &
# The game pumps the service twice a frame: pump 206 is frame 103, inside a
# fetch whose replies take 30 pumps.
new_run midfetch "latency = 30\n[user]\nsign_out_at = 206\n"
{ open_high_scores; press 140 ESCAPE; } > "$work/midfetch/input.txt"
play midfetch 230 &
new_run cancel "latency = 40\n"
{ open_high_scores; printf '103 key:ESCAPE 1\n105 key:ESCAPE 0\n'; press 220 ESCAPE; } > "$work/cancel/input.txt"
play cancel 230 &
# The request would wait ten minutes for its answer.
new_run close "timeout = 600000\n[failures]\nfind = silent\n"
open_high_scores > "$work/close/input.txt"
play close 115 &
wait

t="$work/signedout/trace.txt"
[ "$(count_rises "$t" msgbox 1)" = 2 ] || run_fail "signed out: $(count_rises "$t" msgbox 1) boxes, want 2" "$t"
texpect "$t" "signed out" 100 hsopen 0
texpect "$t" "signed out" 100 state 0

t="$work/midfetch/trace.txt"
[ "$(count_rises "$t" msgbox 1)" = 1 ] || run_fail "mid-fetch: $(count_rises "$t" msgbox 1) boxes, want 1" "$t"
[ -n "$(first_frame "$t" online 4)" ] || run_fail "mid-fetch: the fetch was not given up" "$t"
texpect "$t" "mid-fetch" 230 online 6
texpect "$t" "mid-fetch" 230 hsopen 0

t="$work/cancel/trace.txt"
[ -n "$(first_frame "$t" online 4)" ] || run_fail "cancel: never CANCELING" "$t"
for kv in online=6 hsopen=1 hstop=0 hsrange=0 hsplayer=0; do texpect "$t" "cancelled" 219 "${kv%=*}" "${kv#*=}"; done
texpect "$t" "cancelled, Escape" 222 hsopen 0

# Shutdown does not wait for the unanswered request (the test would time out).
[ "$(cat "$work/close/status")" = 0 ] || run_fail "close: exit status $(cat "$work/close/status")" "$work/close/out.txt"
texpect "$work/close/trace.txt" "close" 115 online 2
exit $failed
