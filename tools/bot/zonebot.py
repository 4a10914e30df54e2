#!/usr/bin/env python3
"""Plays zones of the real game, headless, with a player's inputs only.

The game runs in lockstep (QUELT_INPUT_LOCKSTEP=1): the bot reads the trace
of frame N - 1, chooses the pad input of frame N and sends it with "N sync".
It knows each zone from its compiled map (the data tool's zonemapN.dat, made
from data/zones/zoneN.txt) and the tile tables of game/zone, and sees the
moving world in the trace: ship, scroll, the objects in view, the laser
fields and the tiles still standing on screen (QUELT_TRACE_OBJECTS=1).

Every event it sends also goes to OUT/script.txt, which alone replays the
run: QUELT_INPUT=OUT/script.txt from a copy of the starting save gives the
same trace (OUT/trace.txt).

usage: zonebot.py OUT --zones 1,2 [--campaign] [--max-frames N] [--shots F1,F2]
    --zones      the zones to play, each from zone select (0..50) or the
                 designer warp grid (51..70), one after the other
    --campaign   from an empty profile: zone select and CONTINUE only; the
                 zones given are played in order, a zone still locked sends
                 the bot to replay the zone with most to gain
Environment: QUELT_GAME (the quelt program; its folder is the game folder),
XDG_DATA_HOME (the per-user folder with the save the run starts from).
Prints one line per zone, "zone=N won=1 frames=F seconds=S survivors=K
score=P xp=X", or for a lost zone "zone=N won=0 result=R frame=F seconds=S
survivors=K row=R column=C goal=G"; exit status 0 when every zone was won.
"""
import argparse
import os
import sys

from lockstep import Game, Tapper, num
from menus import Menus, after_complete, back_to_select, leave_complete_for_select
from pilot import play_zone
from zonedefs import *  # noqa: F401,F403
from zonemap import ZoneMap, map_path, zone_row


def result_line(game, zone, won, t, info, begin, xp=None):
    seconds = info["timer"] // 60
    if won:
        return (f"zone={zone} won=1 frames={game.frame - begin} seconds={seconds} "
                f"survivors={num(t, 'rescued')} score={num(t, 'score')} xp={xp}")
    result = info["result"]
    row, col = info["cell"]
    return (f"zone={zone} won=0 result={RESULT_NAMES.get(result, result)} frame={game.frame} seconds={seconds} "
            f"survivors={num(t, 'rescued')} row={row} column={col} goal={info['goal'].replace(' ', '_')}")


def fly_one(game, menus, t, zone, log):
    """The zone's briefing and flight; returns (won, trace, info, first frame)."""
    t = menus.through_briefing(t)
    begin = game.frame
    won, t, info = play_zone(game, menus, t, zone, ZoneMap(map_path(zone)), zone_row(zone)[3], log)
    if os.environ.get("QUELT_BOT_DEBUG"):
        print(info.get("why"), file=sys.stderr)
    return won, t, info, begin


def report(log, line):
    print(line, flush=True)
    log.write(line + "\n")
    log.flush()


def run_zones(game, menus, t, zones, log):
    """Each zone from a designer-access save: zone select (0..50) or the
    warp grid (bonus zones), then back to zone select for the next."""
    for i, zone in enumerate(zones):
        last = i == len(zones) - 1
        if zone <= 50:
            if num(t, "state") != STATE_SELECT:
                t = menus.to_zone_select(t)
            t = menus.choose_zone(t, zone)
        else:
            if num(t, "state") != STATE_PLAY:
                if num(t, "state") != STATE_SELECT:
                    t = menus.to_zone_select(t)
                t = menus.through_briefing(menus.choose_zone(t, 1))
            t = menus.warp(t, zone)
        won, t, info, begin = fly_one(game, menus, t, zone, log)
        xp = None
        if won and num(t, "result") != RESULT_MISSION_MET:
            t, xp = after_complete(game, t, leave=False)
        report(log, result_line(game, zone, won, t, info, begin, xp))
        if not won:
            return False
        if not last:
            t = leave_complete_for_select(game, t)
    return True


ZONE_XP_MOST = 150  # a zone's XP: 30 for score, 60 rescues, 60 time
LAST_ZONE = 50  # the campaign's last zone: its CONTINUE leads to the ending


def through_ending(game, t, log):
    """The ending's pages by CONTINUE presses (the flight page runs by
    itself), until the credits come."""
    a = Tapper(game, "A", 8)
    start = game.frame
    t = game_wait(game, t, lambda t: num(t, "state") == STATE_WIN, 1200, "the ending")
    report(log, f"ending frame={game.frame}")
    while num(t, "state") == STATE_WIN:
        game.release_all()
        a.tap()
        if game.frame - start > 20000:
            raise RuntimeError(f"the ending never reached the credits (page {num(t, 'ending')})")
        t = game.step()
    game.release_all()
    report(log, f"credits frame={game.frame} state={num(t, 'state')}")
    return t


def game_wait(game, t, test, limit, what):
    start = game.frame
    while not test(t):
        if game.frame - start > limit:
            raise RuntimeError(f"{what} not reached by frame {game.frame} (state {num(t, 'state')})")
        game.release_all()
        t = game.step()
    return t


def run_campaign(game, menus, t, until, log, max_replays=10):
    """From an empty profile: zone select and CONTINUE, zone 1 to `until`
    (after zone 50, CONTINUE leads through the ending to the credits).
    When CONTINUE meets a locked zone (an XP gate), zone select replays the
    zone with most XP still to gain (150 at most a zone); a replay that
    gained nothing is not tried again, the bot flying a zone as before."""
    best = {}  # zone -> zone XP so far
    spent = set()  # zones a replay of which gained nothing
    replays = 0
    frontier = 0  # the highest zone won
    t = menus.to_zone_select(t)
    started = game.frame
    while True:
        if num(t, "state") == STATE_SELECT:
            wanted = frontier + 1
            needed = zone_row(wanted)[14]
            if frontier and num(t, "totalxp") < needed:
                left = [z for z in best if z not in spent and best[z] < ZONE_XP_MOST]
                if not left or replays >= max_replays:
                    report(log, f"campaign stopped: zone {wanted} needs {needed} XP, {num(t, 'totalxp')} "
                                f"after {replays} replays")
                    return False
                zone = min(left, key=lambda z: (best[z], z))
                replays += 1
                report(log, f"replay zone={zone} xp={best[zone]} totalxp={num(t, 'totalxp')} "
                            f"needed={needed} for zone {wanted}")
            else:
                zone = wanted
            t = menus.choose_zone(t, zone)
        else:
            zone = num(t, "zone")
        won, t, info, begin = fly_one(game, menus, t, zone, log)
        xp = None
        if won:
            # The complete screen: the final zone's CONTINUE leads to the
            # ending; a campaign stopped early stays on it (its results are
            # saved by then); a replay goes back to zone select.
            stay = zone >= until and until < LAST_ZONE
            t, xp = after_complete(game, t, leave=not stay)
            if zone < frontier:
                t = back_to_select(game, t)
            if zone in best and (xp or 0) <= best[zone]:
                spent.add(zone)
            best[zone] = max(best.get(zone, 0), xp or 0)
            frontier = max(frontier, zone)
        report(log, result_line(game, zone, won, t, info, begin, xp))
        if not won:
            return False
        if zone >= until:
            if until >= LAST_ZONE:
                t = through_ending(game, t, log)
            report(log, f"campaign zones={frontier} replays={replays} zonexp={sum(best.values())} "
                        f"frames={game.frame - started}")
            return True
        # CONTINUE led on to the next zone's briefing or, gated, to zone select.
        t = game_wait(game, t, lambda t: num(t, "state") == STATE_SELECT or
                      (num(t, "state") == STATE_PLAY and num(t, "briefing") > 0), 600,
                      f"zone select or a briefing after zone {zone}")


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("out")
    ap.add_argument("--zones", default="1")
    ap.add_argument("--campaign", action="store_true")
    ap.add_argument("--until", type=int, default=50)
    ap.add_argument("--max-frames", type=int, default=2000000)
    ap.add_argument("--shots", default="")
    args = ap.parse_args()
    os.makedirs(args.out, exist_ok=True)
    game = Game(args.out, args.max_frames, "the zone bot's run", first=["1 pad0:CONNECTED 1"], shots=args.shots)
    menus = Menus(game)
    log = open(os.path.join(args.out, "bot.log"), "w")
    try:
        t = game.step()
        if args.campaign:
            ok = run_campaign(game, menus, t, args.until, log)
        else:
            ok = run_zones(game, menus, t, [int(z) for z in args.zones.split(",") if z], log)
    finally:
        log.close()
        game.finish()
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main())
