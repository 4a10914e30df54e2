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

usage: zonebot.py OUT --zones 1,2 [--max-frames N] [--shots F1,F2]
       zonebot.py OUT --campaign [--until N] [--history FILE] [--max-frames N]
    --zones      the zones to play, each from zone select (0..50) or the
                 designer warp grid (51..70), one after the other
    --campaign   without cheats, from the save the run starts with (an empty
                 profile, or the save an earlier part of the campaign left):
                 zone select and CONTINUE from the zone after the highest
                 completed one up to zone N (default 50, then the ending and
                 the credits); a zone still locked sends the bot to replay
                 the zone with most to gain (at most ten replays in all), a
                 lost zone is flown again (once)
    --history    the result lines of the campaign's earlier parts: their
                 replays and retries count against the limits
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


def result_line(game, zone, won, t, info, begin, shown=None):
    """`shown`: the zone-complete screen's first trace (its results)."""
    seconds = info["timer"] // 60
    if won:
        t = shown or t
        xp = num(shown, "zonexp") if shown else None
        return (f"zone={zone} won=1 frames={game.frame - begin} seconds={seconds} "
                f"survivors={num(t, 'rescued')} score={num(t, 'score')} xp={xp}")
    result = info["result"]
    row, col = info["cell"]
    return (f"zone={zone} won=0 result={RESULT_NAMES.get(result, result)} frame={game.frame} seconds={seconds} "
            f"survivors={num(t, 'rescued')} row={row} column={col} goal={info['goal'].replace(' ', '_')}")


def fly_one(game, menus, t, zone, log, record=None):
    """The zone's briefing and flight; returns (won, trace, info, first
    frame). `record`: the zone's best score, rescues and seconds so far."""
    t = menus.through_briefing(t)
    begin = game.frame
    won, t, info = play_zone(game, menus, t, zone, ZoneMap(map_path(zone)), zone_row(zone)[3], log, record)
    if os.environ.get("QUELT_BOT_DEBUG"):
        print(why_stopped(game, zone, won, info), file=sys.stderr)
    return won, t, info, begin


def why_stopped(game, zone, won, info):
    """QUELT_BOT_DEBUG: how a zone ended. A win counts the frames the boost
    was held back, by reason; a loss names the result, where the ship was
    and the goal it was after."""
    held = sorted((info.get("why") or {}).items(), key=lambda kv: -kv[1])
    boost = "boost: " + (", ".join(f"{why} {n}" for why, n in held) or "never asked")
    if won:
        return f"zone {zone} won; {boost}"
    result = info["result"]
    row, col = info["cell"]
    return (f"zone {zone} lost at frame {game.frame} ({info['timer'] // 60} s): {RESULT_NAMES.get(result, result)}, "
            f"ship at row {row} column {col}, after the goal {info['goal']}; {boost}")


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
        shown = None
        if won and num(t, "result") != RESULT_MISSION_MET:
            t, shown = after_complete(game, t, leave=False)
        report(log, result_line(game, zone, won, t, info, begin, shown))
        if not won:
            return False
        if not last:
            t = leave_complete_for_select(game, t)
    return True


ZONE_XP_MOST = 150  # a zone's XP: 30 for score, 60 rescues, 60 time
LAST_ZONE = 50  # the campaign's last zone: its CONTINUE leads to the ending
NO_TIME = 10000  # a zone record's best time while the zone was never completed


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


def leave_game_over(game, t, zone, control):
    """From a lost zone through the game-over screen: REPLAY by "A" (the
    button the pad starts on: the zone's briefing again), the main menu by
    "B"."""
    t = game_wait(game, t, lambda t: num(t, "state") != STATE_PLAY, 600, f"the game-over screen of zone {zone}")
    a = Tapper(game, control, 8)
    start = game.frame
    while num(t, "state") == STATE_OVER:
        game.release_all()
        if game.frame - start > 20:
            a.tap()
        if game.frame - start > 600:
            raise RuntimeError(f"the game-over screen of zone {zone} was never left")
        t = game.step()
    game.release_all()
    return t


def saved_progress():
    """The zones the save in XDG_DATA_HOME holds completed (a best time
    kept): zone -> (zone XP, (best score, rescues, seconds)); empty for a
    fresh profile."""
    sys.path.insert(0, os.path.join(SOURCE_ROOT, "tests", "e2e"))
    import savereader
    path, user = savereader.save_path(os.environ.get("XDG_DATA_HOME", ""))
    if not path or not os.path.exists(path):
        return {}
    image = savereader.read_image(path, user)
    if len(image) < savereader.IMAGE:
        return {}
    done = {}
    for zone in range(1, LAST_ZONE + 1):
        state, score, best_time, rescued, xp, _ = savereader.zone_record(image, zone)
        if state > 0 and 0 <= best_time < NO_TIME:
            done[zone] = (min(max(xp, 0), ZONE_XP_MOST), (score, rescued, best_time))
    return done


class Campaign:
    """The campaign's bookkeeping: each zone's XP so far, the highest zone
    won, the replays (at most ten in all: a zone that gained nothing on a
    replay is not tried again) and the retries of lost zones. A campaign
    run in parts starts each part from the save the last one left and the
    earlier parts' result lines (`history`), under the same rules."""

    def __init__(self, log, history=None, max_replays=10, max_retries=1):
        self.log = log
        saved = saved_progress()
        self.best = {z: xp for z, (xp, _) in saved.items()}  # zone -> zone XP so far
        self.records = {z: record for z, (_, record) in saved.items()}  # best score, rescues, seconds
        self.frontier = max(self.best, default=0)  # the highest zone won
        self.spent = set()
        self.replayed = {}  # zone -> its replays
        self.replays = 0
        self.retries = {}  # zone -> retries after a loss
        self.max_replays, self.max_retries = max_replays, max_retries
        replayed = None  # (zone, its XP before) of the replay under way
        for line in (open(history).read().splitlines() if history and os.path.exists(history) else []):
            fields = dict(f.split("=", 1) for f in line.split() if "=" in f)
            if line.startswith("replay "):
                self.replays += 1
                replayed = (num(fields, "zone"), num(fields, "xp"))
                self.replayed[replayed[0]] = self.replayed.get(replayed[0], 0) + 1
            elif line.startswith("retry "):
                zone = num(fields, "zone")
                self.retries[zone] = self.retries.get(zone, 0) + 1
            elif line.startswith("zone="):
                # A replay lost, or won for no more XP, is spent.
                if replayed and replayed[0] == num(fields, "zone") and \
                        (fields.get("won") != "1" or num(fields, "xp") <= replayed[1]):
                    self.spent.add(replayed[0])
                replayed = None
        if self.frontier:
            report(log, f"campaign resumed: zones={self.frontier} zonexp={sum(self.best.values())} "
                        f"replays={self.replays} spent={','.join(map(str, sorted(self.spent))) or '-'}")

    def replay_choice(self, totalxp, wanted):
        """The zone to replay for zone `wanted`'s XP gate, or None when none
        is left: the one with most XP still to gain, a zone not replayed
        yet before one that was (a replay flies much as the run before it
        and has shown what the bot makes of the zone), the lower zone of
        equals."""
        left = [z for z in self.best if z not in self.spent and self.best[z] < ZONE_XP_MOST]
        needed = zone_row(wanted)[14]
        if not left or self.replays >= self.max_replays:
            report(self.log, f"campaign stopped: zone {wanted} needs {needed} XP, {totalxp} after {self.replays} replays")
            return None
        zone = min(left, key=lambda z: (self.replayed.get(z, 0), self.best[z], z))
        self.replays += 1
        self.replayed[zone] = self.replayed.get(zone, 0) + 1
        report(self.log, f"replay zone={zone} xp={self.best[zone]} totalxp={totalxp} needed={needed} for zone {wanted}")
        return zone

    def won(self, zone, shown, seconds):
        """A zone won: `shown`, the complete screen's results."""
        xp = num(shown, "zonexp")
        if zone in self.best and xp <= self.best[zone]:
            self.spent.add(zone)
        self.best[zone] = max(self.best.get(zone, 0), xp)
        self.frontier = max(self.frontier, zone)
        score, rescued, best = self.records.get(zone, (0, 0, NO_TIME))
        self.records[zone] = (max(score, num(shown, "score")), max(rescued, num(shown, "rescued")), min(best, seconds))

    def retry(self, zone):
        """Whether a lost zone is flown again (once)."""
        if self.retries.get(zone, 0) >= self.max_retries:
            return False
        self.retries[zone] = self.retries.get(zone, 0) + 1
        report(self.log, f"retry zone={zone} try={self.retries[zone] + 1}")
        return True

    def summary(self, game, started):
        return (f"campaign zones={self.frontier} replays={self.replays} retries={sum(self.retries.values())} "
                f"zonexp={sum(self.best.values())} frames={game.frame - started}")


def run_campaign(game, menus, t, until, log, history=None):
    """From an empty profile, or the save an earlier part left: zone select
    and CONTINUE up to zone `until` (after zone 50, CONTINUE leads through
    the ending to the credits). When CONTINUE meets a locked zone (an XP
    gate), zone select replays the zone with most XP still to gain; a lost
    zone is flown again from the game-over screen's REPLAY, a lost replay
    leaves the gate to the next."""
    c = Campaign(log, history)
    t = menus.to_zone_select(t)
    started = game.frame
    if c.frontier >= until:
        report(log, c.summary(game, started))
        return True
    while True:
        if num(t, "state") == STATE_SELECT:
            wanted = c.frontier + 1
            zone = wanted
            if c.frontier and num(t, "totalxp") < zone_row(wanted)[14]:
                zone = c.replay_choice(num(t, "totalxp"), wanted)
                if zone is None:
                    return False
            t = menus.choose_zone(t, zone)
        else:
            zone = num(t, "zone")
        won, t, info, begin = fly_one(game, menus, t, zone, log, c.records.get(zone))
        shown = None
        if won:
            # The complete screen: the final zone's CONTINUE leads to the
            # ending; a campaign stopped early stays on it (its results are
            # saved by then); a replay goes back to zone select.
            stay = zone >= until and until < LAST_ZONE
            t, shown = after_complete(game, t, leave=not stay)
            if zone < c.frontier:
                t = back_to_select(game, t)
            c.won(zone, shown or {}, info["timer"] // 60)
        report(log, result_line(game, zone, won, t, info, begin, shown))
        if not won:
            over = num(t, "state") != STATE_PLAY or num(t, "result") in RESULT_NAMES
            if over and zone <= c.frontier:
                # A replay lost: the gate waits for another.
                c.spent.add(zone)
                t = menus.to_zone_select(leave_game_over(game, t, zone, "B"))
                continue
            if not over or not c.retry(zone):
                report(log, c.summary(game, started))
                return False
            t = leave_game_over(game, t, zone, "A")
            if num(t, "state") != STATE_PLAY:
                t = menus.to_zone_select(t)
            continue
        if zone >= until:
            if until >= LAST_ZONE:
                t = through_ending(game, t, log)
            report(log, c.summary(game, started))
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
    ap.add_argument("--history", default=None)
    ap.add_argument("--max-frames", type=int, default=2000000)
    ap.add_argument("--shots", default="")
    args = ap.parse_args()
    os.makedirs(args.out, exist_ok=True)
    game = Game(args.out, args.max_frames, "the zone bot's run", first=["1 pad0:CONNECTED 1"], shots=args.shots)
    menus = Menus(game)
    log = open(os.path.join(args.out, "bot.log"), "a" if args.history else "w")
    try:
        t = game.step()
        if args.campaign:
            ok = run_campaign(game, menus, t, args.until, log, args.history)
        else:
            ok = run_zones(game, menus, t, [int(z) for z in args.zones.split(",") if z], log)
    finally:
        log.close()
        game.finish()
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main())
