"""Flying one zone: route planning on the tile grid under the forced
scroll, shooting, dodging, bombing, telepods and map travel."""
import heapq
import math
import os

from lockstep import Tapper, num
from zonedefs import *  # noqa: F401,F403
from zonemap import CAPSULE_CLOCK, zone_row


def parse_inview(text):
    objects = []
    if text and text != "-":
        for item in text.split(","):
            v = [int(x) for x in item.split(":")]
            if len(v) >= 12:
                objects.append({"slot": v[0], "type": v[1], "x": v[2], "y": v[3], "size": v[4], "flags": v[5],
                                "vx": v[6] / 10.0, "vy": v[7] / 10.0, "hp": v[8], "colour": v[9], "seq": v[10],
                                "param": v[11]})
    return objects


def parse_tilerows(text):
    rows = {}
    if text and ":" in text:
        first, _, body = text.partition(":")
        for i, word in enumerate(body.split("/")):
            if word:
                rows[int(first) + i] = int(word, 16)
    return rows


class Pilot:
    """Flies one zone from its start to the exit: plans a route on the tile
    grid from the ship's cell to the next goal and steers along it."""

    def __init__(self, game, zone, zmap, target, log=None, record=None):
        self.g = game
        self.log = log  # where goal changes go (QUELT_BOT_DEBUG)
        self.logged_goal = None
        self.logged_aims = None
        self.logged_why = None
        self.zone = zone
        self.map = zmap
        self.need = target  # the survivors the exit asks for
        self.fire = Tapper(game, "A", 4)
        self.taken = set()  # pickups known gone
        self.passed = set()  # map pickups left behind or taken
        self.why = {}  # how often each reason held the boost back
        self.walls_kill = zone_row(zone)[1] in (14, 15)
        self.attack = None  # the switch being disabled
        self.pocket_open = False  # pockets may be entered (from a good cell: only with a telepod behind)
        self.pocket_pod = None  # the telepod dropped before a pocket: (count after the drop, cell)
        self.done_pockets = set()  # pocket cells already explored
        self.travel_step = None  # the map-view travel back, step by step
        row = zone_row(zone)
        self.pod_quota = row[10]
        self.limit = row[2] * 60  # the time limit in frames
        self.choose_aims(row, record)
        self.can_travel = zone == 0 or 16 <= zone <= 50 or zone == 70
        self.hazards = []
        self.pending = []  # blasts to come: (x, world y, frames)
        self.armed = {}  # proximity mines set off: slot -> the frame their blast strikes
        self.hurrying = False  # the clock is short: straight for the exit
        self.turret_time = {}  # turrets attacked: slot -> the frame the attack began
        self.flick_frame = -100
        self.goal = "start"
        self.goal_cell = None
        self.path = []
        self.plan_frame = -100
        self.no_route = 0
        self.stuck_note = ""
        self.seen_tiles = {}
        self.last_pos = None

    # Ship position in map x and world y (up from the bottom of row 0).
    def ship(self, t):
        mx = num(t, "camerax") + num(t, "shipx") + 8
        wy = 240 + num(t, "scroll") - (num(t, "shipy") + 8)
        return mx, wy

    @staticmethod
    def cell_of(mx, wy):
        return math.ceil(wy / 32.0), int(mx // 32) + 1

    @staticmethod
    def centre(r, c):
        return 32 * c - 16, 32 * r - 16

    def cell_kind(self, r, c):
        if r < 0 or r >= ROWS - 1 or c < 1 or c >= COLUMNS:
            return SOLID
        k = self.map.kind[r][c]
        if k != EMPTY:
            bits = self.seen_tiles.get(r)
            if bits is not None and not (bits >> (c - 1)) & 1:
                return EMPTY
        return k

    def row_kinds(self, r):
        """`cell_kind` of columns 0 to 64 of row r (0 and 64 are walls)."""
        if r < 0 or r >= ROWS - 1:
            return [SOLID] * (COLUMNS + 1)
        kinds = [SOLID] + list(self.map.kind[r][1:COLUMNS]) + [SOLID]
        bits = self.seen_tiles.get(r)
        if bits is not None:
            for c in range(1, COLUMNS):
                if kinds[c] != EMPTY and not (bits >> (c - 1)) & 1:
                    kinds[c] = EMPTY
        return kinds

    def entry_costs(self, r, blocked):
        """What entering each cell of row r costs (None: closed), by column."""
        kinds = self.row_kinds(r)
        good, health = self.map.good[r], self.map.health[r]
        costs = [None] * (COLUMNS + 1)
        for c in range(1, COLUMNS):
            k = kinds[c]
            if k == SOLID or (not good[c] and not self.pocket_open) or (r, c) in blocked:
                continue
            cost = 1.0
            if k == BREAKABLE:
                cost += 1.0 + health[c] * 0.25
            # Keep off the walls: a cell beside a solid one costs a little more.
            if kinds[c - 1] == SOLID:
                cost += 0.6
            if kinds[c + 1] == SOLID:
                cost += 0.6
            costs[c] = cost
        return costs

    def route(self, start, lo, hi, blocked):
        """Cheapest routes from `start` over rows lo..hi; returns (cost, prev),
        dicts by cell, the costs in the order the cells were first reached.
        Cells are numbered row * 65 + column within the search (so that the
        heap orders them as it would the (row, column) pairs), with a closed
        row either side, each cell's cost of entry worked out once."""
        width = COLUMNS + 1
        first = min(lo, start[0]) - 1
        size = (max(hi, start[0]) - first + 2) * width
        entry = [None] * size
        for r in range(lo, hi + 1):
            base = (r - first) * width
            entry[base:base + width] = self.entry_costs(r, blocked)
        inf = 1e9
        dist = [inf] * size
        back = {}
        origin = (start[0] - first) * width + start[1]
        dist[origin] = 0.0
        reached = [origin]
        heap = [(0.0, origin)]
        pop, push = heapq.heappop, heapq.heappush
        while heap:
            d, cell = pop(heap)
            if d > dist[cell]:
                continue
            for nxt in (cell + width, cell - 1, cell + 1, cell - width):
                step = entry[nxt]
                if step is None:
                    continue
                if nxt < cell - 1:
                    step += 1.5  # against the scroll
                nd = d + step
                if nd < dist[nxt]:
                    if dist[nxt] == inf:
                        reached.append(nxt)
                    dist[nxt] = nd
                    back[nxt] = cell
                    push(heap, (nd, nxt))
        cells = {n: (first + n // width, n % width) for n in reached}
        costs = {cells[n]: dist[n] for n in reached}
        prev = {cells[n]: cells[b] for n, b in back.items()}
        return costs, prev

    @staticmethod
    def unwind(prev, start, cell):
        path = [cell]
        while path[-1] != start and path[-1] in prev:
            path.append(prev[path[-1]])
        path.reverse()
        return path

    def danger_cells(self, t, objects):
        """Cells to keep out of: laser fields and harmful things in view."""
        blocked = set()
        scroll = num(t, "scroll")
        for field in (t.get("lasers") or "-").split(","):
            if field == "-" or not field:
                continue
            v = [int(x) for x in field.split(":")]
            xs, ys = v[0::2], v[1::2]
            wys = [240 + scroll - y for y in ys]
            c0, c1 = int(min(xs) // 32) + 1, int(max(xs) // 32) + 1
            r0, r1 = math.ceil(min(wys) / 32.0), math.ceil(max(wys) / 32.0)
            for r in range(r0 - 1, r1 + 2):
                for c in range(c0 - 1, c1 + 2):
                    blocked.add((r, c))
        for o in objects:
            if o["type"] in (OBJ_TURRET, OBJ_PATH_ENEMY, OBJ_HOMING_MINE, 60, 63, 65, 75) and (o["flags"] & 2 or o["type"] in (60, 75)):
                cx, cy = o["x"] + o["size"], o["y"] + o["size"]
                r, c = self.cell_of(cx, 240 + scroll - cy)
                for dr in (-1, 0, 1):
                    for dc in (-1, 0, 1):
                        if o["type"] != OBJ_PATH_ENEMY or dr == dc == 0:
                            blocked.add((r + dr, c + dc))
        # Cells a blast will strike soon, unless the ship stands in one
        # already (then the move on the pad takes it out the shortest way).
        mx, wy = self.ship(t)
        reach = self.MINE_BLAST_REACH + 16
        for bx, by, when in self.pending:
            if when > 30 or math.hypot(bx - mx, by - wy) < reach:
                continue
            br, bc = self.cell_of(bx, by)
            for r in range(br - 2, br + 3):
                for c in range(bc - 2, bc + 3):
                    if math.hypot(self.centre(r, c)[0] - bx, self.centre(r, c)[1] - by) < reach:
                        blocked.add((r, c))
        return blocked

    def choose_goal(self, t, objects, here, lo, hi, clock_only=False):
        """The pickups worth chasing now (with `clock_only`, the capsules
        that take seconds off the clock)."""
        scroll = num(t, "scroll")
        goals = {}
        for o in objects:
            if clock_only and (o["type"] != OBJ_CAPSULE or o["param"] != CAPSULE_CLOCK):
                continue
            if o["type"] in PICKUP_TYPES and o["slot"] not in self.taken:
                if o["type"] == OBJ_HIDDEN:
                    cx, cy = o["x"] + 16, o["y"] + 16
                else:
                    cx, cy = o["x"] + 16, o["y"] + 8 + (8 if o["param"] in (0, 4) else 0)
                r, c = self.cell_of(cx, 240 + scroll - cy)
                if lo <= r <= hi:
                    goals[(r, c)] = ("pickup", o["slot"], cx, 240 + scroll - cy)
        return goals

    def plan(self, t, objects):
        mx, wy = self.ship(t)
        here = self.cell_of(mx, wy)
        scroll = num(t, "scroll")
        # Rows the ship can still use: from just above the screen's bottom
        # edge to well above its top.
        bottom = math.ceil((240 + scroll - 250) / 32.0)
        lo = max(0, bottom)
        hi = min(ROWS - 2, here[0] + 14)  # goals are chosen up to here
        blocked = self.danger_cells(t, objects)
        blocked.discard(here)
        self.pocket_choice(t, here)
        self.update_aims(t, here, wy)
        self.hurrying = self.hurry(t, here)
        pickups = self.choose_goal(t, objects, here, lo, hi, clock_only=self.hurrying)
        # The route looks further ahead, so that a pocket ending within
        # that reach is never taken for the way on.
        far = min(ROWS - 2, here[0] + 32)
        dist, prev = self.route(here, lo, far, blocked)
        self.attack = None
        spot = self.switch_spot(t, dist, lo, hi)
        # A pickup nearer than the switch comes first: the switch stays below
        # its field, in reach, while a pickup passed is lost.
        near = min((dist[c] - 6.0 for c in pickups if c in dist), default=None)
        if spot is not None and near is not None and near < spot[0] - 4.0 and near < 8.0:
            spot = None
        # Under a scroll stop the screen's top edge is as high as the ship
        # gets: a switch to be reached above it waits until the stop is left.
        if spot is not None and num(t, "scrollstop") and self.centre(*spot[1])[1] > 240 + scroll - 16:
            spot = None
        if spot is not None:
            cost, cell, switch = spot
            r, c, colour, order, facing = switch
            self.goal = f"switch {order} of colour {colour} at row {r} column {c} (facing {facing})"
            self.goal_cell = cell
            self.goal_point = self.centre(*cell)
            if facing in (1, 3):  # level with the switch for a sideways fling
                self.goal_point = (self.goal_point[0], 32 * r - 16)
            self.attack = switch
            self.path = self.unwind(prev, here, cell)
            self.no_route = 0
            return
        spot = self.turret_spot(t, objects, dist, here, hi, near)
        if spot is not None:
            cost, cell, point, (slot, row) = spot
            self.turret_time.setdefault(slot, self.g.frame)
            self.goal = f"the turret at row {row} column {cell[1]} (from row {cell[0]})"
            self.goal_cell, self.goal_point = cell, point
            self.attack = ("turret", slot)
            self.path = self.unwind(prev, here, cell)
            self.no_route = 0
            return
        if num(t, "scrollstop"):
            stops = [o["x"] + 16 for o in objects if o["type"] == OBJ_SCROLL_STOP]
            # A stop that went by below the screen unheld holds the scroll
            # once the ship comes into its band: the map says where it is.
            stops += [32 * c - 16 for (r, c) in sorted(self.map.stops, reverse=True)
                      if r < here[0] and abs(32 * c - 16 - mx) < 272]  # the latest first
            if stops:
                # The stop lets go once the ship is out of its band (256
                # units either side of it): the nearest reachable cell out.
                sx = stops[0]
                out = [c for c in dist if c[0] <= hi and abs(self.centre(*c)[0] - sx) >= 272]
                if out:
                    cell = min(out, key=lambda c: dist[c])
                    self.goal = f"out of the scroll stop at column {int(sx // 32) + 1} to row {cell[0]} column {cell[1]}"
                    self.goal_cell, self.goal_point = cell, None
                    self.path = self.unwind(prev, here, cell)
                    self.no_route = 0
                    return
                self.no_route += 1
                self.goal = f"a way out of the scroll stop's band from row {here[0]} column {here[1]}"
                return
        if self.short(t) and not self.hurrying:
            # Short of survivors: capsules the map holds off the screen count
            # too (the far branch of a fork, say); those on the screen are in
            # the object list, or taken.
            for (pr, pc, amount, hidden) in self.map.pickups:
                px, pwy = self.centre(pr, pc)
                seen = -16 < px - num(t, "camerax") < 496 and -16 < 240 + scroll - pwy < 288
                if amount and not hidden and not seen and lo <= pr <= hi and (pr, pc) not in self.passed \
                        and (pr, pc) in dist:
                    pickups[(pr, pc)] = ("pickup", None, px, pwy)
        best = None
        for cell, info in pickups.items():
            if cell in dist:
                value = dist[cell] - 6.0
                if best is None or value < best[0]:
                    best = (value, cell, info)
        # Short of the survivors the zone asks (with some to spare), a
        # pickup further off is worth the detour: it may lead down the
        # branch of a fork that holds them.
        reach = 22 if self.short(t) else 14
        if best is not None and best[0] < reach:
            self.goal = f"pickup at row {best[1][0]} column {best[1][1]}"
            self.goal_cell = best[1]
            self.goal_point = (best[2][2], best[2][3])
            self.path = self.unwind(prev, here, best[1])
            self.no_route = 0
            return
        # On upward: the reachable cell highest up (the exit row once in view).
        top = max((c[0] for c in dist), default=here[0])
        want = min(far, self.map.exit_row + 1)
        candidates = [c for c in dist if c[0] == top]
        cell = min(candidates, key=lambda c: dist[c])
        self.goal_cell = cell
        self.goal_point = None
        self.path = self.unwind(prev, here, cell)
        if top < want and top <= here[0] + 2:
            self.no_route += 1
            self.goal = f"a way up from row {here[0]} column {here[1]} (rows above {top} closed)"
        else:
            self.no_route = 0
            self.goal = f"the exit row {self.map.exit_row}" if top >= self.map.exit_row else f"row {top}"

    # Pace: 0.5 px a frame at rest, 4 boosted; what a boosted run loses to
    # bends, fights and pickups; what a scroll stop and a switch cost.
    BOOSTED = 4.0
    STOP_FRAMES, SWITCH_FRAMES = 600, 90
    SWITCH_NEAR = -90  # a switch whose top edge is this far above the screen is shot at without boost

    def choose_aims(self, row, record):
        """The targets of the zone's results to go for: the hardest survivor
        target the map offers with a little to spare, and the shortest time
        target that a boosted run, with what its scroll stops and switches
        cost, fits with room to collect. With the zone's record (best score,
        rescues and seconds), only targets beyond it: the results pay for
        each kind of target over the record. Bonus zones and the challenge
        zone keep to their objective."""
        scored = 0 <= self.zone <= 50
        best_score, best_rescued, best_seconds = record or (0, 0, 10000)
        offered = self.map.total_survivors()
        tiers = [s for s in (row[7], row[5]) if scored and self.need < s <= 0.92 * offered and s > best_rescued]
        self.survivor_aims = tiers + [self.need]
        self.target = self.survivor_aims[0]
        self.time_aims = sorted({s for s in (row[6], row[4]) if scored and s < min(row[2], best_seconds)}) + [row[2]]
        run = 32 * self.map.exit_row / self.BOOSTED + self.STOP_FRAMES * len(self.map.stops) \
            + self.SWITCH_FRAMES * len(self.map.switches) - 30 * sum(s for (r, c, s) in self.map.clocks)
        # The hardest time target only where it leaves plenty of room: a
        # race for it costs survivors and score on the way.
        while len(self.time_aims) > 1:
            room = len(self.time_aims) == 3 and self.target > self.need
            if self.time_aims[0] * 60 >= (1.6 * run + 600 if room else 1.2 * run + 120):
                break
            self.time_aims.pop(0)
        self.score_aim = row[13] if scored and best_score < row[13] else 0
        self.pace = "easy"
        self.spare = True
        self.plenty = False

    def deadline(self):
        """The last frame of the time target aimed at (its seconds + 1 not reached)."""
        return (self.time_aims[0] + 1) * 60 - 90

    def update_aims(self, t, here, wy):
        """Gives up a survivor target the capsules left can no longer make,
        and a time target that even boosting all the way would miss; sets
        the pace the time target asks for from here."""
        rescued = num(t, "rescued")
        left = sum(a for (pr, pc, a, hidden) in self.map.pickups if (pr, pc) not in self.passed)
        while len(self.survivor_aims) > 1 and rescued < self.target and rescued + 0.9 * left < self.target:
            self.survivor_aims.pop(0)
            self.target = self.survivor_aims[0]
        # Survivors to spare ahead: racing, the ship takes those it meets.
        self.plenty = left >= 2 * (self.target - rescued)
        rest = max(0.0, 32 * (self.map.exit_row - 1) - wy)
        stops = sum(1 for (r, c) in self.map.stops if r > here[0])
        switches = sum(1 for s in self.map.switches if s[0] > here[0] and s[3] > 0)
        clocks = sum(s for (r, c, s) in self.map.clocks if r > here[0] and (r, c) not in self.passed)
        run = rest / self.BOOSTED + self.STOP_FRAMES * stops + self.SWITCH_FRAMES * switches - 30 * clocks
        frames = num(t, "timer")
        while len(self.time_aims) > 1 and self.deadline() - frames < run + 30:
            self.time_aims.pop(0)  # out of reach even boosted all the way
        speed = rest / max(1.0, self.deadline() - frames - self.STOP_FRAMES * stops)
        self.pace = "race" if speed > 1.8 else ("brisk" if speed > 0.9 else "easy")
        # Time to spend on the score: a gentle pace and ten seconds in hand.
        self.spare = speed < 1.2 and self.deadline() - frames - run > 600
        if self.walls_kill and (self.pace == "race" or speed < 0.6):
            # Where walls kill, never racing, and the boost waits for a clear
            # way unless the clock is already pressing.
            self.pace = "brisk" if self.pace == "race" else "easy"
        aims = (self.target, self.time_aims[0], self.pace)
        if self.log is not None and aims != self.logged_aims:
            self.log.write(f"frame {self.g.frame}: aims {aims[0]} survivors, {aims[1]} s, pace {aims[2]}\n")
            self.logged_aims = aims

    def short(self, t):
        """Short of the survivors aimed at (of the exit's with some to spare)."""
        return num(t, "rescued") < self.target * (1.2 if self.target == self.need else 1.0)

    def hurry(self, t, here):
        """Whether the clock leaves little more than a boosted run to the
        exit (4 px a frame, with a margin) and the survivors asked for are
        aboard: then pickups no longer hold the ship back."""
        limit = self.limit
        rescued = num(t, "rescued")
        if not limit or rescued < self.need:
            return False
        if rescued >= self.target and self.target > self.need:
            # The hardest target aboard: the clock's targets next, though
            # capsules still add to a score short of its target.
            return not self.spare or num(t, "score") >= self.score_aim
        left = limit - num(t, "timer")
        if limit <= 150 * 60 and rescued >= self.target * 1.1:
            return True  # a race against the clock: enough aboard, so on
        return left < 1.5 * 8 * max(0, self.map.exit_row - here[0]) + 300

    def pocket_pickups(self, here):
        """Map pickups ahead that lie in pockets not yet explored."""
        out = []
        for (pr, pc, amount, hidden) in self.map.pickups:
            if amount and here[0] - 2 <= pr <= here[0] + 12 and not self.map.good[pr][pc] \
                    and (pr, pc) not in self.passed and (pr, pc) not in self.done_pockets:
                out.append((pr, pc, amount))
        return out

    def pocket_choice(self, t, here):
        """Pockets (branches with no way on) are closed to the route, except
        for a ship already in one, or one that has dropped a telepod before
        a pocket worth its survivors, to travel back to once it is emptied."""
        in_pocket = not self.map.good[here[0]][here[1]]
        if self.pocket_pod is not None:
            self.pocket_open = True
            if in_pocket:
                self.pocket_seen = True
                left = self.pocket_pickups(here)
                if self.travel_step is None and (not left or self.no_route > 3 or num(t, "shipy") > 236):
                    self.travel_step = 0
            return
        self.pocket_open = in_pocket
        if in_pocket or not self.can_travel or num(t, "telepods") >= self.pod_quota:
            return
        pockets = self.pocket_pickups(here)
        if sum(p[2] for p in pockets) >= 4:
            self.pocket_pod = (num(t, "telepods") + 1, here)
            self.pocket_seen = False
            self.pocket_open = True
            self.g.press("Y", 1)  # the drop; released next frame

    def travel_back(self, t):
        """Map view, the telepod before the pocket, fire: the ship travels
        back. Returns True while it is busy."""
        g = self.g
        step = self.travel_step
        g.release_all()
        want = self.pocket_pod[0] - 1  # the telepod record dropped
        if step == 0:
            if num(t, "mapview"):
                self.travel_step = 1
            elif g.frame % 4 < 2:
                g.press("LB")
        elif step == 1:
            if num(t, "podtarget") == want and num(t, "mapview"):
                self.travel_step = 2
            elif g.frame % 6 < 2:
                g.press("DOWN" if g.frame % 24 < 12 else "UP")
        elif step == 2:
            g.press("A")
            self.travel_step = 3
        elif step == 3:
            self.travel_step = 4  # fire released: the view closes, the travel starts
        elif num(t, "travel") == 0 and not num(t, "mapview"):
            for (pr, pc, amount, hidden) in self.map.pickups:
                if not self.map.good[pr][pc] and abs(pr - self.pocket_pod[1][0]) < 60:
                    self.done_pockets.add((pr, pc))
            self.pocket_pod = None
            self.travel_step = None
            self.pocket_open = False
            self.plan_frame = -100
            return False
        return True

    def switch_spot(self, t, dist, lo, hi):
        """The cheapest reachable place to disable the next switch of some
        colour from: below it for one that shots hurt (facing 0), beside or
        above it for a bomb flung its way (facings 1 to 3)."""
        progress = num(t, "progress")
        best = None
        for switch in self.map.switches:
            r, c, colour, order, facing = switch
            if order != ((progress >> (4 * colour)) & 15) + 1 or not (lo <= r <= hi + 2):
                continue
            dr, dc = {0: (-1, 0), 1: (0, -1), 2: (1, 0), 3: (0, 1)}.get(facing, (-1, 0))
            for k in range(1, 6):
                cell = (r + dr * k, c + dc * k)
                if self.cell_kind(*cell) != EMPTY:
                    break  # the line to the switch is closed from here on
                if k >= (1 if facing == 0 else 2) and cell in dist:
                    cost = dist[cell] + k * 0.3
                    if best is None or cost < best[0]:
                        best = (cost, cell, switch)
        return best

    def turret_spot(self, t, objects, dist, here, hi, near):
        """A turret in view above the ship that shots can reach (no shield):
        the cheapest open cell a few rows straight below it, from where the
        gun, which fires up the ship's column, hits it. None when the clock
        is short, a pickup is nearer or the turret has taken long enough."""
        limit = self.limit
        if (limit and limit - num(t, "timer") < limit // 4) or self.pace == "race":
            return None
        scroll = num(t, "scroll")
        best = None
        for o in objects:
            if o["type"] != OBJ_TURRET or o["seq"] > 0 or o["hp"] <= 0:
                continue
            since = self.turret_time.get(o["slot"], self.g.frame)
            if self.g.frame - since > (240 if self.pace == "easy" else 120):
                continue  # given up on: the way on matters more
            cx, cy = o["x"] + 15, 240 + scroll - (o["y"] + 15)
            tr, tc = self.cell_of(cx, cy)
            if not here[0] + 1 < tr <= hi:
                continue
            for k in range(2, 7):
                cell = (tr - k, tc)
                if self.cell_kind(*cell) != EMPTY:
                    break  # shots stop at the first tile
                if k >= 3 and cell in dist:
                    cost = dist[cell] + k * 0.2
                    if best is None or cost < best[0]:
                        best = (cost, cell, (cx, self.centre(*cell)[1]), (o["slot"], tr))
        if best is None or best[0] > 12 or (near is not None and near < best[0] - 4.0):
            return None
        return best

    def line_clear(self, a, b):
        """Whether the straight line between two points crosses no wall:
        the cells under a 14-unit box moved along it every 8 units, each
        looked at once."""
        (x0, y0), (x1, y1) = a, b
        n = int(max(abs(x1 - x0), abs(y1 - y0)) // 8) + 1
        ceil, kind = math.ceil, self.cell_kind
        seen = set()
        for i in range(n + 1):
            x = x0 + (x1 - x0) * i / n
            y = y0 + (y1 - y0) * i / n
            top, bottom = ceil((y - 7) / 32.0), ceil((y + 7) / 32.0)
            left, right = int((x - 7) // 32) + 1, int((x + 7) // 32) + 1
            for cell in ((top, left), (top, right), (bottom, left), (bottom, right)):
                if cell not in seen:
                    if kind(*cell) != EMPTY:
                        return False
                    seen.add(cell)
        return True

    def waypoint(self, ship):
        """The furthest cell of the path in a clear straight line."""
        point = None
        for cell in self.path[1:9]:
            p = self.centre(*cell)
            if self.line_clear(ship, p):
                point = p
            else:
                break
        if point is None and len(self.path) > 1:
            point = self.centre(*self.path[1])
        return point

    def note_pickups(self, t, objects, mx, wy):
        """Map pickups on screen whose object is gone have been taken."""
        scroll = num(t, "scroll")
        live = set()
        for o in objects:
            if o["type"] in PICKUP_TYPES:
                live.add(self.cell_of(o["x"] + 16, 240 + scroll - o["y"] - 16))
        r, _ = self.cell_of(mx, wy)
        for (pr, pc, amount, hidden) in self.map.pickups:
            on_screen = 0 < 240 + scroll - 32 * pr + 16 < 240
            if pr < r - 2 or (on_screen and not hidden and not any(abs(pr - lr) <= 1 and abs(pc - lc) <= 1 for lr, lc in live)):
                self.passed.add((pr, pc))

    def threats(self, t, objects, mx, wy, horizon=30):
        """A sideways dodge (-1, 1) from bullets and enemies closing in
        within `horizon` frames, or 0."""
        scroll_speed = num(t, "scrollspeed") / 100.0
        sx, sy = mx - num(t, "camerax"), num(t, "shipy") + 8
        worst = None
        for o in objects:
            if o["type"] not in (OBJ_BULLET, OBJ_HOMING_BULLET, OBJ_PATH_ENEMY, OBJ_HOMING_MINE) or not o["flags"] & 2:
                continue
            cx, cy, reach = self.contact(o)
            ox = cx - num(t, "camerax")
            radius = reach + 8
            vx, vy = o["vx"], o["vy"] + scroll_speed
            for k in range(0, horizon, 2):
                px, py = ox + vx * k, cy + vy * k
                if abs(px - sx) < radius and abs(py - sy) < radius:
                    if worst is None or k < worst[0]:
                        worst = (k, px)
                    break
        if worst is None:
            return 0
        return -1 if worst[1] > sx else 1

    def fly(self, t):
        """One frame of flight: the pad for the next frame."""
        g = self.g
        g.press("Y", 0)
        if self.travel_step is not None and self.travel_back(t):
            return
        objects = parse_inview(t.get("inview"))
        self.seen_tiles.update(parse_tilerows(t.get("tilerows")))
        mx, wy = self.ship(t)
        self.note_mines(t, objects)
        self.pending = self.blasts(t, objects)
        self.note_pickups(t, objects, mx, wy)
        if g.frame - self.plan_frame >= 4:
            self.plan(t, objects)
            self.plan_frame = g.frame
            if self.log is not None and self.goal != self.logged_goal:
                self.log.write(f"frame {g.frame}: {self.goal}\n")
                self.logged_goal = self.goal
        shipy = num(t, "shipy")
        h = v = 0  # wanted: -1 left / 1 right, 1 up the screen / -1 down
        # Along the route; straight at a pickup once nothing stands between.
        point = self.waypoint((mx, wy))
        if self.goal_point and self.line_clear((mx, wy), self.goal_point):
            point = self.goal_point
        if point is not None:
            dx, dy = point[0] - mx, point[1] - wy
            if abs(dx) > 3:
                h = 1 if dx > 0 else -1
            if self.attack is not None and point == self.goal_point:
                v = 0 if abs(dy) <= 3 else (1 if dy > 0 else -1)
                if v > 0 and shipy <= 16:
                    v = 0
                self.throw_at_switch(t, mx, wy, dx, dy)
                point = None
            # Up the screen only for a pickup or a gap to make; else hold
            # the ship in the lower half, where it has room to be pushed.
            home = 150
            want_up = dy > 12 and (self.goal_point is not None or shipy > home)
            # High on the screen enemies and their fire arrive with no warning:
            # only a pickup close above takes the ship up there.
            ceiling = 16 if self.walls_kill else (40 if self.goal_point is not None and dy < 48 else 110)
            if want_up and shipy > ceiling:
                v = 1
            elif (dy < -12 and shipy < 232) or (dy <= 12 and shipy < home - 30 and self.goal_point is None):
                v = -1
        aim = self.enemy_column(t, objects, mx, wy)
        if aim is not None:
            h = 0 if abs(aim - mx) <= 4 else (1 if aim > mx else -1)
        hunt = self.hunt_point(t, objects, mx, wy)
        if hunt is not None:
            # Homing mines close in from any side, but the gun fires up:
            # below the nearest one, in its column, it flies into the shots.
            dx, dy = hunt[0] - mx, hunt[1] - wy
            h = 0 if abs(dx) <= 4 else (1 if dx > 0 else -1)
            v = 0 if abs(dy) <= 8 else (1 if dy > 0 else -1)
            if v > 0 and shipy <= 24:
                v = 0
        if point is not None or self.attack is None:
            g.press("RX", 0)
            g.press("RY", 0)
            if self.attack is None:
                self.bomb_the_way(mx, wy)
        # In place before a switch or turret only what is about to strike
        # moves the ship off: it comes back to finish the job.
        steady = self.attack is not None and self.goal_point is not None and \
            math.hypot(self.goal_point[0] - mx, self.goal_point[1] - wy) < 160
        dodge = self.threats(t, objects, mx, wy, 10 if steady else 30)
        if dodge:
            h = dodge
        boost = self.want_boost(t, objects, mx, wy)
        self.hazards = self.hazard_list(t, objects)
        speed = num(t, "scrollspeed") / 100.0
        if boost:
            speed = min(4.0, speed + 1.2)
        h, v = self.safe_move(mx, wy, h, v, speed, shipy)
        g.press("LEFT", 1 if h < 0 else 0)
        g.press("RIGHT", 1 if h > 0 else 0)
        g.press("UP", 1 if v > 0 else 0)
        g.press("DOWN", 1 if v < 0 else 0)
        g.press("RB", 1 if boost else 0)
        self.fire.tap()

    def enemy_column(self, t, objects, mx, wy):
        """Short of the score with time to spare and nothing else to do:
        the map x of the nearest flying enemy above, to get under it (the
        gun fires up), while the route runs straight up and the way across
        is open; else None."""
        if not self.spare or self.goal_point is not None or self.attack is not None \
                or num(t, "score") >= self.score_aim:
            return None
        r, c = self.cell_of(mx, wy)
        if any(cell[1] != c for cell in self.path[1:4]):
            return None
        sy = num(t, "shipy") + 8
        best = None
        for o in objects:
            if o["type"] != OBJ_PATH_ENEMY or not o["flags"] & 2 or o["hp"] <= 0:
                continue
            cx, cy, reach = self.contact(o)
            if not 60 < sy - cy < 260 or abs(cx - mx) > 200:
                continue
            if best is None or abs(cx - mx) < abs(best - mx):
                best = cx
        if best is None or not self.line_clear((mx, wy), (best, wy)):
            return None
        return best

    def hunt_point(self, t, objects, mx, wy):
        """Where to meet the nearest homing mine close to the ship: a little
        below it in its column (world x and y), or None."""
        scroll = num(t, "scroll")
        best = None
        for o in objects:
            if o["type"] != OBJ_HOMING_MINE or o["hp"] <= 0:
                continue
            cx, cy, reach = self.contact(o)
            wcy = 240 + scroll - cy
            d = math.hypot(cx - mx, wcy - wy)
            if wcy - wy < 30:
                continue  # level or below: boosted away from instead
            if d < 170 and (best is None or d < best[0]):
                best = (d, cx, wcy)
        if best is None:
            return None
        _, cx, wcy = best
        lowest = 240 + scroll - 228  # the screen's bottom edge, kept clear of
        for below in (90, 70, 110, 50, 130):
            y = max(lowest, wcy - below)
            if wcy - y >= 40 and self.line_clear((cx, y), (cx, wcy)) and not self.collides(cx, y, 10):
                return cx, y
        return None

    def flick(self, direction):
        """A bomb flung by the right stick: 1 right, 3 left, 2 down, 0 up."""
        g = self.g
        if g.frame - self.flick_frame < 30:
            return
        self.flick_frame = g.frame
        g.press(*{1: ("RX", 1), 3: ("RX", -1), 2: ("RY", -1), 0: ("RY", 1)}[direction])

    def bomb_the_way(self, mx, wy):
        """A breakable cell on the route beside or below the ship, where shots
        (which fly up) cannot reach: a bomb flung at it."""
        r, c = self.cell_of(mx, wy)
        for cell in self.path[1:4]:
            if self.cell_kind(*cell) != BREAKABLE:
                continue
            dr, dc = cell[0] - r, cell[1] - c
            cy = 32 * cell[0] - 16
            if dr == 0 or (abs(cy - wy) < 10 and dc):
                self.flick(1 if dc > 0 else 3)
                return True
            if dc == 0 and dr < 0:
                self.flick(2)
                return True
            return False
        return False

    def throw_at_switch(self, t, mx, wy, dx, dy):
        """In place before a switch that only a bomb can hurt: a flick of the
        right stick its way (one frame out, then back)."""
        g = self.g
        g.press("RX", 0)
        g.press("RY", 0)
        if self.attack[0] == "turret":
            return  # the gun does it
        r, c, colour, order, facing = self.attack
        if facing != 0 and abs(dx) <= 8 and abs(dy) <= 6:
            self.flick(facing)

    HARMFUL_BODIES = (OBJ_TURRET, OBJ_PATH_ENEMY, OBJ_HOMING_MINE, 63, 65, 67, 69, 84, OBJ_BULLET,
                      OBJ_HOMING_BULLET)
    WAVE_TYPES = (67, 69, 84)  # wave generators: still, harmful to touch, not to be shot down
    MINE_BLAST_REACH = 45  # a mine blast hurts the ship within 45 units of its centre

    def contact(self, o):
        """Where a harmful object touches the ship: its centre (map x,
        screen y) and the distance from the ship's centre that hurts."""
        if o["type"] in (OBJ_BULLET, OBJ_HOMING_BULLET):
            return o["x"] + 14, o["y"] + 14, 4  # a bullet's contact circle sits 12 units in
        if o["type"] in (63, 65, 67, 69, 84):
            r = 32
        elif o["type"] == OBJ_TURRET:
            r = 15
        elif o["type"] in (OBJ_PATH_ENEMY, OBJ_HOMING_MINE):
            r = o["size"]
        else:
            r = 16
        return o["x"] + r, o["y"] + r, max(r + 2, 16)

    def note_mines(self, t, objects):
        """Proximity mines the ship has come within 80 units of: each blows
        its fuse later, wherever the ship is by then."""
        sx, sy = num(t, "camerax") + num(t, "shipx"), num(t, "shipy")
        scroll = num(t, "scroll")
        for o in objects:
            if o["type"] != 75 or o["slot"] in self.armed:
                continue
            if math.hypot(o["x"] - sx, o["y"] - sy) < 84:
                r, c = self.cell_of(o["x"] + 16, 240 + scroll - o["y"] - 16)
                fuse = next((f for (mr, mc), f in self.map.mines.items() if abs(mr - r) <= 1 and abs(mc - c) <= 1), 2)
                self.armed[o["slot"]] = self.g.frame + fuse * 30 + 4

    def blasts(self, t, objects):
        """Blasts to come: (x, world y, frames until they strike), x and y
        the centre of the blast's reach."""
        scroll = num(t, "scroll")
        out = []
        live = set()
        for o in objects:
            if o["type"] == 61 and o["hp"] >= 22:
                out.append((o["x"] + 16, 240 + scroll - (o["y"] + 16), o["hp"] - 22))
            elif o["type"] == 60:
                out.append((o["x"] + 8, 240 + scroll - (o["y"] + 8), o["hp"] + 4))
            elif o["type"] == 75:
                live.add(o["slot"])
                if o["slot"] in self.armed:
                    out.append((o["x"] + 24, 240 + scroll - (o["y"] + 24), self.armed[o["slot"]] - self.g.frame))
        for slot in [s for s in self.armed if s not in live and self.armed[s] < self.g.frame - 10]:
            del self.armed[slot]
        return out

    def hazard_list(self, t, objects):
        """Harmful things near the ship as (x, world y, reach, vx, vy): the
        centre of their contact, world units, their own motion per frame
        (the scroll carries them)."""
        scroll = num(t, "scroll")
        out = []
        for o in objects:
            if o["type"] not in self.HARMFUL_BODIES or not o["flags"] & 2:
                continue
            cx, cy, reach = self.contact(o)
            margin = 14 if o["type"] == OBJ_TURRET else 5
            out.append((cx, 240 + scroll - cy, reach + margin, o["vx"], -o["vy"]))
        return out

    def hits_hazard(self, x, y, k):
        for hx, hy, hr, vx, vy in self.hazards:
            if math.hypot(hx + vx * k - x, hy + vy * k - y) < hr:
                return True
        return False

    def blast_cost(self, x, y, k):
        """How deep the ship stands in the reach of blasts about to strike."""
        cost = 0.0
        for bx, by, when in self.pending:
            d = math.hypot(bx - x, by - y)
            reach = self.MINE_BLAST_REACH + 12
            if d < reach and when >= k - 2:
                cost += (reach - d) * (4.0 if when <= k + 2 else 1.0 / (1.0 + (when - k) / 10.0))
        return cost

    def collides(self, x, y, r):
        for ox, oy in ((-r, -r), (r, -r), (-r, r), (r, r), (0, r), (0, -r), (r, 0), (-r, 0)):
            rr, cc = self.cell_of(x + ox, y + oy)
            if self.cell_kind(rr, cc) != EMPTY:
                return True
        return False

    def safe_move(self, mx, wy, h, v, speed, shipy):
        """The wanted move, or the nearest one that keeps the ship off the
        walls (walls kill in the bonus zones) and out of harm's way over
        the next frames."""
        frames, r = (7, 11) if self.walls_kill else (4, 8)

        def cost(ch, cv):
            step = 3.0 if ch and cv else 4.2
            harm = 0.0
            for k in range(1, frames + 1):
                x = mx + ch * step * k
                up = cv * step * k
                if cv > 0:
                    up = min(up, max(0.0, shipy))  # the screen's top edge
                if cv < 0 and shipy - up > 250:
                    up = shipy - 250
                y = wy + speed * k + up
                if self.collides(x, y, r):
                    return None
                if self.hits_hazard(x, y, k):
                    harm += 100.0
            return harm + self.blast_cost(x, y, frames)

        wanted = cost(h, v)
        if wanted is not None and wanted == 0.0:
            return h, v
        best = None
        for ch in (-1, 0, 1):
            for cv in (-1, 0, 1):
                c = cost(ch, cv)
                if c is None:
                    continue
                key = (c + 0.5 * (abs(ch - h) + abs(cv - v)) + 0.1 * abs(cv + 1))
                if best is None or key < best[0]:
                    best = (key, ch, cv)
        if best is None:
            return h, v
        return best[1], best[2]

    def want_boost(self, t, objects, mx, wy):
        why = self.boost_check(t, objects, mx, wy)
        key = f"{self.pace} {why}"
        self.why[key] = self.why.get(key, 0) + 1
        if self.log is not None and key != self.logged_why:
            self.log.write(f"frame {self.g.frame}: {key}\n")
            self.logged_why = key
        return why == "boost"

    def boost_check(self, t, objects, mx, wy):
        """Boost while the route ahead runs near straight up, no pickup is
        being chased and no enemy is close above; the more the time target
        asks, the closer the enemies and the sharper the bends it boosts by."""
        easy, race = self.pace == "easy", self.pace == "race"
        if num(t, "scrollstop"):
            return "scroll stop"
        # Homing mines level with or below the ship chase it at a unit a
        # frame: the boosted scroll leaves them behind (the gun cannot reach
        # them there).
        sy = num(t, "shipy") + 8
        for o in objects:
            if o["type"] == OBJ_HOMING_MINE and o["hp"] > 0 and self.attack is None:
                cx, cy, reach = self.contact(o)
                if cy > sy - 30 and math.hypot(cx - mx, cy - sy) < 200:
                    return "boost"
        # A switch that shots hurt comes into their reach as it enters the
        # screen (they fly off its top edge): boosted until it is about to,
        # so long as the ship can get under it by then.
        if self.attack is not None and self.attack[0] != "turret" and self.attack[4] == 0:
            px, pwy = self.centre(self.attack[0], self.attack[1])
            top = 240 + num(t, "scroll") - pwy - 16  # the switch's top edge on the screen
            if top > self.SWITCH_NEAR or abs(px - mx) / 4.2 > (self.SWITCH_NEAR - top) / 4.0:
                return "switch"
        # A pickup ahead is fine at speed while the ship can line up with it
        # before it passes (sideways at 4.2 px a frame, the scroll at 4).
        elif self.goal_point is not None and (self.attack is not None or not (self.hurrying or race and self.plenty)):
            h, v = abs(self.goal_point[0] - mx), self.goal_point[1] - wy
            if h > 0.8 * v - 20:
                return "chasing"
        sx, sy = mx - num(t, "camerax"), num(t, "shipy") + 8
        # Short of the score, enemies above are worth holding back for
        # while the clock allows.
        scoring = num(t, "score") < self.score_aim
        if race:
            wide, high = 60, 150
        else:
            wide, high = (140, 400) if easy or scoring else (90, 200)
        # Flying enemies anywhere above (a wave shot down whole pays most).
        flying = 480 if scoring and self.spare else wide
        for o in objects:
            # Not the wave generators (nothing to shoot down: they are kept
            # clear of), and racing, only what flies at the ship.
            if o["flags"] & 2 and o["type"] not in (OBJ_BULLET, OBJ_HOMING_BULLET) + self.WAVE_TYPES and \
                    (not race or o["type"] in (OBJ_PATH_ENEMY, OBJ_HOMING_MINE)):
                across = flying if o["type"] == OBJ_PATH_ENEMY and o["hp"] > 0 else wide
                if max(-48, sy - high) < o["y"] < sy + 16 and abs(o["x"] - num(t, "camerax") + o["size"] - sx) < across:
                    return "enemy"
        r, c = self.cell_of(mx, wy)
        # The route's sideways offset over the next rows: at full boost the
        # ship makes about one column per row.
        for cell in self.path[1:]:
            rows = cell[0] - r
            if rows > 6:
                break
            if abs(cell[1] - c) > max(0, rows) * (0.7 if easy else (0.95 if race else 0.8)) + 0.5:
                return "route bends"
        for dr in range(1, 4 if race else 5):
            if self.cell_kind(r + dr, c) != EMPTY:
                return "wall ahead"
        short = num(t, "rescued") < self.target
        ahead = 14 if short and self.walls_kill else (9 if easy else (5 if race else 7))
        for (pr, pc, amount, hidden) in ([] if self.hurrying or race and self.plenty else self.map.pickups):
            if r <= pr <= r + ahead and amount and (pr, pc) not in self.passed:
                px, pwy = self.centre(pr, pc)
                if (short and self.walls_kill) or abs(px - mx) > 0.8 * (pwy - wy) - 20:
                    return "pickup ahead"
        return "boost"

    def report_cell(self, t):
        mx, wy = self.ship(t)
        return self.cell_of(mx, wy)


def play_zone(game, menus, t, zone, zmap, target, log, record=None):
    """Flies one zone (the zone runs); returns (won, trace, info). `record`:
    the zone's best score, rescues and seconds so far, for a replay to aim
    beyond."""
    g = game
    pilot = Pilot(g, zone, zmap, target, log if os.environ.get("QUELT_BOT_DEBUG") else None, record)
    a = Tapper(g, "A", 6)
    last_timer = 0
    stopped = 0  # frames in a row under a scroll stop

    def ended(won, result=None, goal=None):
        info = {"timer": last_timer, "why": pilot.why}
        if not won:
            info.update(result=result, goal=goal or pilot.goal, cell=pilot.report_cell(t))
        return won, t, info

    while True:
        state = num(t, "state")
        if num(t, "result") == RESULT_MISSION_MET:
            return ended(True)
        if state != STATE_PLAY:
            # The zone was left: a failed zone goes to game over.
            return ended(False, num(t, "result") or state)
        last_timer = num(t, "timer")
        if num(t, "complete") > 0:
            return ended(True)
        if num(t, "result") in RESULT_NAMES:
            return ended(False, num(t, "result"))
        stopped = stopped + 1 if num(t, "scrollstop") else 0
        if stopped > 1800:  # half a minute under a scroll stop: no way out of its band
            return ended(False, "stuck", pilot.goal + " (the scroll stays stopped)")
        if pilot.no_route > 40:
            return ended(False, "stuck")
        if num(t, "hold") > 0 or num(t, "paused") or num(t, "briefing") > 0 or num(t, "tutorialpage") >= 0:
            g.release_all()
            if num(t, "hold") == 1 or num(t, "tutorialpage") >= 0 or num(t, "briefing") > 12:
                a.tap()
            if num(t, "paused"):
                g.press("B", 1 if g.frame % 6 < 3 else 0)
        elif num(t, "death") > 0 or num(t, "travel") > 0 or num(t, "gameover") > 0:
            g.release_all()
        else:
            pilot.fly(t)
        t = g.step()
