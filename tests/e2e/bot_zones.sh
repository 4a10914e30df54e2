#!/usr/bin/env bash
# Release only: the zone bot wins a sample of the zones it is known to win
# beyond zones 1 and 2 (which bot_zone1.sh and bot_campaign.sh play): the
# issue's zones 7, 16 and 51 once they are among them, and one chosen by the
# commit hash (printed), each from a designer-access save: zone select, or
# the warp grid for the bonus zones. Each trace shows the zone complete
# (result 23 in a bonus zone) and no failed result, and replays byte for
# byte from its script. scripts/bot.sh plays them all.
set -euo pipefail
[ -z "${QUELT_E2E_SANITIZED:-}" ] || { echo "skipped in the sanitizer build"; exit 0; }
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
source "$QUELT_E2E_DIR/lib/bot.sh"

# The zones with a map that the bot wins every time, beyond 1 and 2;
# extend as zones land on main and pass.
known=()
for zone in "${known[@]}"; do
  [ -f "$QUELT_GAME_DIR/data/zonemap$zone.dat" ] || { echo "zone $zone has no map"; exit 1; }
done
zones=()
for zone in 7 16 51; do
  [[ " ${known[*]} " == *" $zone "* ]] && zones+=("$zone")
done
if [ ${#known[@]} -gt 0 ]; then
  hash="$(git -C "$QUELT_E2E_DIR" rev-parse HEAD 2>/dev/null || echo 0)"
  pick="${known[$(( 16#${hash:0:6} % ${#known[@]} ))]}"
  echo "zone chosen by commit ${hash:0:12}: $pick"
  [[ " ${zones[*]} " == *" $pick "* ]] || zones+=("$pick")
fi
[ ${#zones[@]} -gt 0 ] || { echo "no zone beyond 1 and 2 is known yet"; exit 0; }

bot_home "$work/home" designer
for zone in "${zones[@]}"; do
  bot_run "$work/zone$zone" "$work/home" --zones "$zone" &
done
wait
for zone in "${zones[@]}"; do
  cat "$work/zone$zone.result"
  grep -q "^zone=$zone won=1 " "$work/zone$zone.result" || fail "the bot lost zone $zone"
  bot_clean_trace "$work/zone$zone" "$zone"
  bot_replays "$work/zone$zone"
done
echo ok
