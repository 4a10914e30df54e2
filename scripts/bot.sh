#!/usr/bin/env bash
# scripts/bot.sh all|ZONES|campaign[:N]|resume[:N]|table [OUT]: the zone bot's long runs.
#   all       every zone with a map that is played in zone play (0..50, the
#             bonus zones 51..53, 57..67 and the challenge zone 70)
#   ZONES     a list, e.g. 1,2,16 or 5-9
#   campaign  from an empty profile, no cheats: zone select and CONTINUE
#             from zone 1 on, up to the last zone with a map (or zone N with
#             campaign:N), replaying the zone with most to gain when an XP
#             gate holds (at most ten); the save reader then shows each
#             zone's record
#   resume    the next part of a campaign stopped or ended early (to zone N
#             with resume:N): on from the save it left in OUT/campaign.play,
#             with its replays counted, into OUT/campaign.partK; the result
#             lines go on in OUT/campaign.result
#   table     writes the zones' times of an earlier run in OUT into the bot
#             column of data/zones/design.md: the game seconds of each zone
#             won, "-" for a zone lost; zones not run keep their value
# Per-zone runs start from a designer-access save and run side by side
# (QUELT_JOBS at a time, default 4) at a 480 x 272 window. Each run leaves
# OUT/zoneN/ (script.txt, which alone replays trace.txt, the bot's log and
# its result line); the summary lists each zone's result, game seconds and
# survivors. Exit status 0 when every zone was won. Needs a Release build.
set -euo pipefail
cd "$(dirname "$0")/.."
what="${1:-all}"
out="$(realpath -m "${2:-build/bot}")"
export QUELT_GAME="$PWD/build/game/quelt" QUELT_GAME_DIR="$PWD/build/game" QUELT_E2E_DIR="$PWD/tests/e2e"
export ALSOFT_DRIVERS=null QUELT_HEADLESS=1 LP_NUM_THREADS=2
[ -x "$QUELT_GAME" ] || { echo "build first: scripts/build.sh release"; exit 2; }
work="$out"
source tests/e2e/lib/bot.sh
mkdir -p "$out"

# The zones played in zone play that have a map in the game folder.
playable() {
  local z
  for z in $(seq 0 53) $(seq 57 67) 70; do
    [ -f "$QUELT_GAME_DIR/data/zonemap$z.dat" ] && echo "$z"
  done
  return 0
}

expand() {  # 1,3-5 -> 1 3 4 5
  local part
  for part in ${1//,/ }; do
    if [[ "$part" == *-* ]]; then seq "${part%-*}" "${part#*-}"; else echo "$part"; fi
  done
}

if [ "$what" = table ]; then
  python3 - "$out" data/zones/design.md <<'TABLE'
import glob, os, re, sys
out, table = sys.argv[1], sys.argv[2]
times = {}
for path in glob.glob(os.path.join(out, "zone*.result")):
    for line in open(path):
        m = re.match(r"zone=(\d+) won=(\d)", line)
        if m:
            s = re.search(r" seconds=(\d+)", line)
            times[int(m.group(1))] = s.group(1) if m.group(2) == "1" and s else "-"
if not times:
    sys.exit(f"no zone results in {out}: run scripts/bot.sh all first")
rows = open(table).read().split("\n")
head = next(i for i, r in enumerate(rows) if r.startswith("| zone |"))
bot = [c.strip() for c in rows[head].strip("|").split("|")].index("bot")
written = []
for i, r in enumerate(rows):
    cells = r.strip().strip("|").split("|")
    if i > head + 1 and r.startswith("|") and cells[0].strip().isdigit() and int(cells[0]) in times:
        zone = int(cells[0])
        cells[bot] = f" {times[zone]} "
        rows[i] = "|" + "|".join(cells) + "|"
        written.append(f"{zone}={times[zone]}")
open(table, "w").write("\n".join(rows))
print(f"{table}: bot column of {len(written)} zones: {' '.join(written)}")
TABLE
  exit
fi

if [ "${what%%:*}" = campaign ] || [ "${what%%:*}" = resume ]; then
  last="$(playable | awk '$1 >= 1 && $1 <= 50' | tail -1)"
  [[ "$what" != *:* ]] || last="${what#*:}"
  started=$SECONDS
  status=0
  if [ "${what%%:*}" = campaign ]; then
    rm -rf "$out/campaign"*
    bot_home "$out/campaign.start"
    bot_run "$out/campaign" "$out/campaign.start" --campaign --until "$last" || status=$?
  else
    part=2
    while [ -e "$out/campaign.part$part" ]; do part=$((part + 1)); done
    bot_resume "$out/campaign" "$part" --campaign --until "$last" || status=$?
  fi
  cat "$out/campaign.result"
  bot_read_save "$out/campaign.play" --check --zones "$(seq -s, 1 "$last")"
  echo "campaign: $((SECONDS - started)) s wall time, status $status"
  exit "$status"
fi

if [ "$what" = all ]; then zones=($(playable)); else zones=($(expand "$what")); fi
rm -rf "$out/start"
bot_home "$out/start" designer
jobs="${QUELT_JOBS:-4}"
started=$SECONDS
for zone in "${zones[@]}"; do
  while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do sleep 1; done
  ( bot_run "$out/zone$zone" "$out/start" --zones "$zone" || true
    [ -s "$out/zone$zone.result" ] || echo "zone=$zone won=0 result=crashed" > "$out/zone$zone.result"
    rm -rf "$out/zone$zone.play" ) &
done
wait
lost=0
for zone in "${zones[@]}"; do
  cat "$out/zone$zone.result"
  grep -q "^zone=$zone won=1 " "$out/zone$zone.result" || lost=$((lost + 1))
done
echo "${#zones[@]} zones, $lost lost, $((SECONDS - started)) s wall time"
[ "$lost" = 0 ]
