#!/usr/bin/env bash
# The campaign's first slice from an empty profile, no cheats, by pad input
# only: the bot plays zone 1 from zone select, its 50 XP or more unlock zone
# 2 ("NEW ZONE UNLOCKED!"), CONTINUE leads to zone 2's briefing, and after
# zone 2 the total reaches zone 3's 70. The save then holds what the bot's
# log says of each zone: best score, time and rescues and the zone XP.
set -euo pipefail
[ -z "${QUELT_E2E_SANITIZED:-}" ] || { echo "skipped in the sanitizer build"; exit 0; }
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
source "$QUELT_E2E_DIR/lib/bot.sh"

bot_home "$work/home"
bot_run "$work/campaign" "$work/home" --campaign --until 2 || { cat "$work/campaign.result"; fail "the campaign stopped"; }
cat "$work/campaign.result"
grep -q "^replay " "$work/campaign.result" && fail "a zone was replayed: the XP gates of zones 2 and 3 held"
[ "$(grep -c "won=1" "$work/campaign.result")" = 2 ] || fail "not two zones won"
grep -q " newzone=1 " "$work/campaign/trace.txt" || fail "no NEW ZONE UNLOCKED!"

saved="$(bot_read_save "$work/campaign.play" --check --zones 1,2,3)"
echo "$saved"
case "$saved" in *"crc=ok"*) ;; *) fail "save: $saved" ;; esac
total=0
for zone in 1 2; do
  line="$(grep "^zone=$zone won=1 " "$work/campaign.result")"
  value() { echo "$line" | tr ' ' '\n' | sed -n "s/^$1=//p"; }
  record="$(echo "$saved" | tr ' ' '\n' | sed -n "s/^zone$zone=//p")"
  expect "zone $zone record (state:score:time:rescues:xp:perfect)" "${record%:*}" \
    "1:$(value score):$(value seconds):$(value survivors):$(value xp)"
  total=$((total + $(value xp)))
  [ "$zone" = 2 ] || [ "$total" -ge 50 ] || fail "zone 1 gave $total XP, under zone 2's 50"
done
[ "$total" -ge 70 ] || fail "zones 1 and 2 gave $total XP, under zone 3's 70"
expect "zone 3 unlocked" "$(echo "$saved" | tr ' ' '\n' | sed -n 's/^zone3=\([0-9]*\):.*/\1/p')" 1
echo ok
