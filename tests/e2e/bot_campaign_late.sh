#!/usr/bin/env bash
# The campaign's end from a crafted save, by pad input only: zones 1 to 48
# completed (36 with every target met, zone 1 with 40 XP, zones 2 to 12
# with none: 5,440 XP), zones 49 and 50 locked. Each zone's exit comes
# after 900 frames of play (QUELT_EXIT_AFTER), so that the flow, not the
# flying, is what runs. Zone 49 needs 5,450 XP: the bot replays the zone
# with most to gain (zone 2, the first with none), which passes the gate;
# zone 49 then opens zone 50 (5,500), whose CONTINUE leads through the
# ending to the credits. The save holds zones 49 and 50 completed, bonus
# zone 51 unlocked and the medal for the last zone.
set -euo pipefail
[ -z "${QUELT_E2E_SANITIZED:-}" ] || { echo "skipped in the sanitizer build"; exit 0; }
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
source "$QUELT_E2E_DIR/lib/bot.sh"

bot_home "$work/home"
records="$(python3 - "$QUELT_E2E_DIR/../../tools/bot" <<'PY'
import os, sys
sys.path.insert(0, sys.argv[1])
os.environ.setdefault("QUELT_GAME", "quelt")
from zonemap import zone_row
out = []
for zone in range(1, 51):
    e = zone_row(zone)
    if zone == 1:
        record = (1, 0, 9999, e[5], 40)  # the middle survivor target only
    elif zone <= 12:
        record = (1, 0, 9999, 0, 0)  # completed, nothing earned
    elif zone <= 48:
        record = (1, e[13], e[6], e[7], 150)
    else:
        record = (0, 0, 10000, 0, 0)
    out.append(f"{zone}=" + ":".join(map(str, record + (0,))))
print(",".join(out))
PY
)"
bot_read_save "$work/home" --records "$records"
[ "$(bot_read_save "$work/home" --zones 48 | cut -d: -f5)" = 150 ] || fail "the crafted save was not written"

export QUELT_EXIT_AFTER=900
status=0
bot_run "$work/campaign" "$work/home" --campaign || status=$?
log="$(cat "$work/campaign.result")"
echo "$log"
[ "$status" = 0 ] || fail "the campaign stopped"
case "$log" in
  *"campaign resumed: zones=48 zonexp=5440 replays=0"*) ;;
  *) fail "the campaign did not start from the crafted save's zone 48" ;;
esac
[ "$(grep -c "^replay " "$work/campaign.result")" = 1 ] || fail "not one replay"
grep -q "^replay zone=2 xp=0 totalxp=5440 needed=5450 for zone 49$" "$work/campaign.result" ||
  fail "the replay was not zone 2 for zone 49's gate"
order="$(grep -oE "^(zone=[0-9]+ won=1|ending|credits)" "$work/campaign.result" | tr '\n' ' ')"
expect "zones won, ending and credits in order" "$order" "zone=2 won=1 zone=49 won=1 zone=50 won=1 ending credits "
grep -q "^credits frame=[0-9]* state=14$" "$work/campaign.result" || fail "the credits were not reached"

saved="$(bot_read_save "$work/campaign.play" --check --zones 49,50,51 --show 6)"
echo "$saved"
case "$saved" in *"crc=ok"*) ;; *) fail "save: $saved" ;; esac
for zone in 49 50; do
  line="$(grep "^zone=$zone won=1 " "$work/campaign.result")"
  xp="$(echo "$line" | tr ' ' '\n' | sed -n 's/^xp=//p')"
  record="$(echo "$saved" | tr ' ' '\n' | sed -n "s/^zone$zone=//p")"
  expect "zone $zone completed with its XP (state, XP)" "$(echo "$record" | cut -d: -f1,5)" "1:$xp"
done
expect "bonus zone 51 unlocked" "$(echo "$saved" | tr ' ' '\n' | sed -n 's/^zone51=\([0-9]*\):.*/\1/p')" 1
expect "the last zone's medal" "$(echo "$saved" | tr ' ' '\n' | sed -n 's/^medal6=//p')" 1
echo ok
