#!/usr/bin/env bash
# The high-score screen when the service fails: find, download and
# read_entry each refused, failing, never answering (a short reply timeout)
# and answering five rows more than asked (which only downloads do; a
# read_entry set to anything but none fails every read). The screen shows LOADING, then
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
for op in find download read_entry; do
  for mode in refuse io silent extra; do
    name="${op}_$mode"
    # A request that never answers gives up at once; the others keep the
    # usual limit, which a loaded machine's slow frames never reach (in a
    # silent run every request fails whatever the limit).
    timeout=""
    [ "$mode" = silent ] && timeout="timeout = 50\n"
    new_run "$name" "$timeout[failures]\n$op = $mode\n"
    { open_high_scores; press 260 ESCAPE; } > "$work/$name/input.txt"
    play "$name" 270 &
    runs+=("$name")
  done
done
wait

for name in "${runs[@]}"; do
  t="$work/$name/trace.txt"
  [ "$(cat "$work/$name/status")" = 0 ] || run_fail "$name: exit status $(cat "$work/$name/status")" "$work/$name/out.txt"
  [ -n "$(first_frame "$t" online 2)" ] || run_fail "$name: never LOADING" "$t"
  texpect "$t" "$name" 259 online 6
  texpect "$t" "$name" 259 hsopen 1
  texpect "$t" "$name, Escape" 262 hsopen 0
  top="$(tfield "$t" 259 hstop)" range="$(tfield "$t" 259 hsrange)" player="$(tfield "$t" 259 hsplayer)"
  case "$name" in
    download_extra)  # the own rank is no longer one row: no player row, the list after the top
      want="3 5 0"
      texpect "$t" "$name" 259 hsfirst 4 ;;
    find_extra) want="3 5 1"; texpect "$t" "$name" 259 hsfirst 41 ;;  # a find has no rows to add
    *) want="0 0 0" ;;
  esac
  [ "$top $range $player" = "$want" ] || run_fail "$name: rows $top $range $player, want $want" "$t"
done
exit $failed
