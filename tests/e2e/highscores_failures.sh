#!/usr/bin/env bash
# The high-score screen when the service fails: finds, downloads and entry
# reads refused, failing, never answering (a short reply timeout) and
# answering five rows more than asked (which only downloads do). The screen shows LOADING, then
# placeholder rows (the right rows for the extra answers, never more than a
# view holds), the layer is ready again, Escape closes the screen and the
# game exits normally. The runs go side by side.
set -u
work="$(mktemp -d /tmp/quelt_e2e_hsfail_XXXXXX)"
trap 'rm -rf "$work"' EXIT
failed=0
source "$QUELT_E2E_DIR/lib/online.sh"
seed_store

runs=()
# Each operation fails in one way or two: the whole table runs in-process in
# test_online (OnlineLayer.FailedRequestsLeaveEmptyViewsAndTheLayerReady).
for name in find_refuse find_silent find_extra download_io download_extra read_entry_refuse; do
  op="${name%_*}" mode="${name##*_}"
  # A request that never answers gives up at once; the others keep the
  # usual limit, which a loaded machine's slow frames never reach (in a
  # silent run every request fails whatever the limit).
  timeout=""
  [ "$mode" = silent ] && timeout="timeout = 50\n"
  new_run "$name" "$timeout[failures]\n$op = $mode\n"
  { open_high_scores; press 220 ESCAPE; } > "$work/$name/input.txt"
  play "$name" 230 &
  runs+=("$name")
done
wait

for name in "${runs[@]}"; do
  t="$work/$name/trace.txt"
  [ "$(cat "$work/$name/status")" = 0 ] || run_fail "$name: exit status $(cat "$work/$name/status")" "$work/$name/out.txt"
  [ -n "$(first_frame "$t" online 2)" ] || run_fail "$name: never LOADING" "$t"
  texpect "$t" "$name" 219 online 6
  texpect "$t" "$name" 219 hsopen 1
  texpect "$t" "$name, Escape" 222 hsopen 0
  top="$(tfield "$t" 219 hstop)" range="$(tfield "$t" 219 hsrange)" player="$(tfield "$t" 219 hsplayer)"
  case "$name" in
    download_extra)  # the own rank is no longer one row: no player row, the list after the top
      want="3 5 0"
      texpect "$t" "$name" 219 hsfirst 4 ;;
    find_extra) want="3 5 1"; texpect "$t" "$name" 219 hsfirst 41 ;;  # a find has no rows to add
    *) want="0 0 0" ;;
  esac
  [ "$top $range $player" = "$want" ] || run_fail "$name: rows $top $range $player, want $want" "$t"
done
exit $failed
