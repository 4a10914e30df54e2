#!/usr/bin/env bash
# The zone bot wins zone 1 from a designer-access save, by pad input only:
# zone select, the briefing and its tutorial pages, then the flight to the
# exit with the survivors the zone asks for. The trace shows the zone
# complete and no failed result; in the Release build the script it wrote
# replays the same trace byte for byte.
set -euo pipefail
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
source "$QUELT_E2E_DIR/lib/bot.sh"

bot_home "$work/home" designer
bot_run "$work/zone1" "$work/home" --zones 1 || { cat "$work/zone1.result"; fail "the bot lost zone 1"; }
cat "$work/zone1.result"
grep -q "^zone=1 won=1 " "$work/zone1.result" || fail "no win reported"
bot_clean_trace "$work/zone1" 1
[ -n "${QUELT_E2E_SANITIZED:-}" ] || bot_replays "$work/zone1"
echo ok
