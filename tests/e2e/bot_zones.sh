#!/usr/bin/env bash
# Release only: the zone bot wins a sample of the zones beyond zone 1 (which
# bot_zone1.sh plays in both builds): zones 7, 16 and 51 and one chosen by
# the commit hash (printed) among the zones the bot is known to win, each
# from a designer-access save: zone select, or the warp grid for the bonus
# zones. Each trace shows the zone complete (result 23 in a bonus zone) and
# no failed result, and replays byte for byte from its script. The zones run
# side by side, each with its replay (undrawn, as the bot's run: a tenth of
# the run's time), so the sample takes about as long as zone 16's run.
# scripts/bot.sh plays them all.
set -euo pipefail
[ -z "${QUELT_E2E_SANITIZED:-}" ] || { echo "skipped in the sanitizer build"; exit 0; }
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
source "$QUELT_E2E_DIR/lib/bot.sh"

# Zones the bot wins every time (their runs alike byte for byte from one
# day's run to the next) in at most about 8,000 frames, so that the sample
# stays within a few minutes whichever is chosen. Drop a zone whose content
# changes under it; add zones as they win.
known=(2 4 5 10 14 21 52 53 57 58 59 60 62 63 64 65 66 67)
hash="$(git -C "$QUELT_E2E_DIR" rev-parse HEAD 2>/dev/null || echo 0)"
pick="${known[$(( 16#${hash:0:6} % ${#known[@]} ))]}"
echo "zone chosen by commit ${hash:0:12}: $pick"
zones=(7 16 51)
[[ " ${zones[*]} " == *" $pick "* ]] || zones+=("$pick")
for zone in "${zones[@]}"; do
  [ -f "$QUELT_GAME_DIR/data/zonemap$zone.dat" ] || { echo "zone $zone has no map"; exit 1; }
done

# play ZONE: the run, its checks and its replay; the verdict in zoneN.verdict.
play() {
  local zone="$1" started=$SECONDS
  exec > "$work/zone$zone.log" 2>&1
  bot_run "$work/zone$zone" "$work/home" --zones "$zone" || true
  cat "$work/zone$zone.result"
  grep -q "^zone=$zone won=1 " "$work/zone$zone.result" || { echo "the bot lost zone $zone"; exit 1; }
  bot_clean_trace "$work/zone$zone" "$zone"
  bot_replays "$work/zone$zone"
  echo "zone $zone: won and replayed in $((SECONDS - started)) s"
}

bot_home "$work/home" designer
pids=()
for zone in "${zones[@]}"; do
  ( play "$zone" ) &
  pids+=("$!")
done
status=0
for i in "${!zones[@]}"; do
  wait "${pids[$i]}" || status=1
  cat "$work/zone${zones[$i]}.log"
done
[ "$status" = 0 ] || { echo "the sample failed"; exit 1; }
echo ok
