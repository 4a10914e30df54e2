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
import heapq
import math
import os
import re
import select
import struct
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
SOURCE_ROOT = os.path.dirname(os.path.dirname(HERE))

# Game states and zone results the bot meets.
STATE_MENU, STATE_PLAY, STATE_OVER, STATE_SELECT, STATE_TITLE = 0, 1, 7, 8, 12
RESULT_MISSION_MET = 23  # a bonus zone's exit passed with its objective met
RESULT_NAMES = {14: "game over", 19: "out of time", 20: "too few survivors", 22: "score missed"}

# Object types of the trace's "inview" list.
OBJ_BULLET, OBJ_TURRET, OBJ_SWITCH, OBJ_CAPSULE = 1, 14, 21, 22
OBJ_PATH_ENEMY, OBJ_HOMING_MINE, OBJ_HIDDEN, OBJ_HOMING_BULLET = 37, 62, 95, 102
OBJ_SCROLL_STOP, OBJ_GAUGE, OBJ_SECRET, OBJ_POD = 82, 56, 76, 78
PICKUP_TYPES = (OBJ_CAPSULE, OBJ_HIDDEN, OBJ_GAUGE, OBJ_SECRET)

# Map object codes the planner reads.
CODE_CAPSULE, CODE_EXIT, CODE_START, CODE_SWITCH, CODE_SCROLL_STOP = 3, 4, 8, 2, 34

# The zone-complete screen's buttons.
COMPLETE_CONTINUE, COMPLETE_ZONE_SELECT = 29, 91

ROWS, COLUMNS, STRIDE = 600, 64, 384
EMPTY, SOLID, BREAKABLE = 0, 1, 2


def parse_trace(line):
    fields = {}
    for item in line.split():
        key, _, value = item.partition("=")
        fields[key] = value
    return fields


def num(fields, key, default=0):
    try:
        return int(fields.get(key, default))
    except ValueError:
        return default


# --- the zone as the map file and the tile tables give it -------------------

def c_array(path, name):
    """The numbers of a C array `name` in a source file of the game."""
    text = open(os.path.join(SOURCE_ROOT, path)).read()
    body = text[text.index(name):]
    body = body[body.index("{") + 1:body.index("};")]
    return [int(v) for v in re.findall(r"-?\d+", body)]


class ZoneMap:
    """One zone's compiled map: what each cell holds and what it costs to cross."""

    def __init__(self, path):
        data = open(path, "rb").read()
        if len(data) != ROWS * STRIDE * 2:
            raise ValueError(f"{path}: {len(data)} bytes, not a zone map")
        cells = struct.unpack(f"<{ROWS * STRIDE}h", data)
        shapes = c_array("game/zone/tileshapes.cpp", "g_TileShapes")
        kinds = c_array("game/zone/tilekinds.cpp", "g_TileKinds")

        def layer(r, l):
            base = (ROWS - 1 - r) * STRIDE + l * COLUMNS
            return cells[base:base + COLUMNS]

        self.tile = [layer(r, 0) for r in range(ROWS)]
        self.code = [layer(r, 1) for r in range(ROWS)]
        self.param = [[layer(r, l) for r in range(ROWS)] for l in range(6)]
        self.kind = [[EMPTY] * COLUMNS for _ in range(ROWS)]
        self.health = [[0] * COLUMNS for _ in range(ROWS)]
        self.start = None
        self.exit_row = None
        self.pickups = []  # (row, column, survivors, hidden)
        self.switches = []  # (row, column, colour, order, facing)
        self.stops = []  # scroll stops: (row, column)
        for r in range(ROWS - 1):
            for c in range(1, COLUMNS):
                t = self.tile[r][c]
                if 0 <= t < len(shapes) and shapes[t] != -1:
                    if t < len(kinds) and kinds[t] > 0:
                        self.kind[r][c] = BREAKABLE
                        self.health[r][c] = max(0, self.param[2][r][c])
                    else:
                        self.kind[r][c] = SOLID
                code = self.code[r][c]
                if code == CODE_START:
                    self.start = (r, c)
                elif code == CODE_EXIT:
                    self.exit_row = r
                elif code == CODE_CAPSULE:
                    kind = self.param[5][r][c]
                    amount = self.param[4][r][c] if kind in (0, 1, 4, 5) else 0
                    self.pickups.append((r, c, amount, False))
                elif code == CODE_SCROLL_STOP:
                    self.stops.append((r, c))
                elif code == CODE_SWITCH:
                    self.switches.append((r, c, self.param[3][r][c], self.param[4][r][c], self.param[5][r][c]))
                elif code == 0 and t > 935 and self.param[5][r][c] == 1:
                    self.pickups.append((r, c, 1, True))
        if self.exit_row is None:
            self.exit_row = ROWS - 2

        self.good = self.way_on()

    def way_on(self):
        """Cells from which the exit row can be reached moving up and
        sideways only (the scroll allows little else): the rest are pockets."""
        good = [[False] * COLUMNS for _ in range(ROWS)]
        todo = []
        for r in range(self.exit_row, ROWS - 1):
            for c in range(1, COLUMNS):
                if self.kind[r][c] != SOLID:
                    good[r][c] = True
                    todo.append((r, c))
        while todo:
            r, c = todo.pop()
            for pr, pc in ((r - 1, c), (r, c - 1), (r, c + 1)):
                if 0 <= pr and 1 <= pc < COLUMNS and not good[pr][pc] and self.kind[pr][pc] != SOLID:
                    good[pr][pc] = True
                    todo.append((pr, pc))
        return good

    def total_survivors(self):
        return sum(p[2] for p in self.pickups)


# --- the game in lockstep -------------------------------------------------

class Game:
    """The running game, with the pad held as the bot says."""

    def __init__(self, out, max_frames, shots):
        self.frame = 0
        self.held = {}  # what the bot holds for the next frame
        self.sent = {}  # what the game holds
        self.pending = ["1 pad0:CONNECTED 1"]
        self.script = open(os.path.join(out, "script.txt"), "w")
        self.script.write("# the zone bot's run, replayable as it stands\n")
        tmp = tempfile.mkdtemp(prefix="quelt_zonebot_")
        self.input_path = os.path.join(tmp, "input")
        self.trace_path = os.path.join(tmp, "trace")
        os.mkfifo(self.input_path)
        os.mkfifo(self.trace_path)
        game = os.environ["QUELT_GAME"]
        env = dict(os.environ)
        env.update({
            "QUELT_HEADLESS": "1",
            "QUELT_INPUT": self.input_path,
            "QUELT_INPUT_LOCKSTEP": "1",
            "QUELT_TRACE": self.trace_path,
            "QUELT_TRACE_OBJECTS": "1",
            "QUELT_FRAMES": str(max_frames),
            "ALSOFT_DRIVERS": env.get("ALSOFT_DRIVERS", "null"),
        })
        if shots:
            env["QUELT_SCREENSHOT"] = out
            env["QUELT_SCREENSHOT_FRAMES"] = shots
        # Opened read-write, neither end waits for the other.
        self.input = os.open(self.input_path, os.O_RDWR)
        self.trace_fd = os.open(self.trace_path, os.O_RDWR)
        self.proc = subprocess.Popen([game], cwd=os.path.dirname(game), env=env)
        self.buffer = b""
        self.trace_log = open(os.path.join(out, "trace.txt"), "w")

    def press(self, control, value=1):
        """Holds (or, with 0, releases) a pad control from the next frame on."""
        self.held[control] = value

    def release_all(self):
        for control in list(self.held):
            self.press(control, 0)

    def read_line(self):
        while b"\n" not in self.buffer:
            ready, _, _ = select.select([self.trace_fd], [], [], 60.0)
            if not ready:
                raise RuntimeError(f"no trace line after frame {self.frame}")
            chunk = os.read(self.trace_fd, 1 << 20)
            if not chunk:
                raise RuntimeError("the game ended")
            self.buffer += chunk
        line, _, self.buffer = self.buffer.partition(b"\n")
        return line.decode()

    def step(self):
        """Runs one frame with the held pad; returns the frame's trace."""
        n = self.frame + 1
        lines, self.pending = self.pending, []
        for control, value in self.held.items():
            if self.sent.get(control, 0) != value:
                self.sent[control] = value
                lines.append(f"{n} pad0:{control} {value}")
        for line in lines:
            self.script.write(line + "\n")
        os.write(self.input, ("".join(l + "\n" for l in lines) + f"{n} sync\n").encode())
        self.frame = n
        line = self.read_line()
        self.trace_log.write(line + "\n")
        return parse_trace(line)

    def finish(self):
        self.script.write(f"{self.frame + 1} window:close\n")
        self.script.close()
        self.trace_log.close()
        try:
            os.write(self.input, f"{self.frame + 1} window:close\n{self.frame + 1} sync\n".encode())
        except OSError:
            pass
        try:
            self.proc.wait(timeout=60)
        except subprocess.TimeoutExpired:
            self.proc.kill()
        os.close(self.input)
        os.close(self.trace_fd)
        return self.proc.returncode


class Tapper:
    """New presses of one control, every `period` frames (pressed for half)."""

    def __init__(self, game, control, period=4):
        self.game, self.control, self.period = game, control, period

    def tap(self):
        self.game.press(self.control, 1 if self.game.frame % self.period < self.period // 2 else 0)


# --- menus: title, main menu, zone select, briefing, warp grid -------------

class Menus:
    def __init__(self, game):
        self.game = game
        self.a = Tapper(game, "A", 8)

    def idle_until(self, t, test, limit, what):
        start = self.game.frame
        while not test(t):
            if self.game.frame - start > limit:
                raise RuntimeError(f"{what}: not reached by frame {self.game.frame}")
            t = self.game.step()
        return t

    def to_zone_select(self, t):
        """From boot, title or main menu to zone select."""
        g = self.game
        start = g.frame
        while num(t, "state") != STATE_SELECT:
            state = num(t, "state")
            g.release_all()
            if state in (STATE_TITLE, STATE_MENU) and num(t, "save") == 4:
                self.a.tap()
            if g.frame - start > 600:
                raise RuntimeError(f"zone select not reached (state {state})")
            t = g.step()
        g.release_all()
        return g.step()

    def choose_zone(self, t, zone):
        """Zone select: the cursor onto `zone`, then SELECT; on to the briefing."""
        g = self.game
        start = g.frame
        while num(t, "state") == STATE_SELECT:
            cursor = num(t, "cursor")
            g.release_all()
            if g.frame % 4 < 2:
                if cursor < zone:
                    g.press("RIGHT")
                elif cursor > zone:
                    g.press("LEFT")
                elif g.frame - start > 10:
                    g.press("A")
            if g.frame - start > 1200:
                raise RuntimeError(f"zone {zone} could not be chosen (cursor {cursor})")
            t = g.step()
        g.release_all()
        return t

    def through_briefing(self, t):
        """The briefing's START and the tutorial pages, until the zone runs."""
        g = self.game
        start = g.frame
        while num(t, "state") == STATE_PLAY and (num(t, "briefing") > 0 or num(t, "tutorialpage") >= 0):
            g.release_all()
            if num(t, "briefing") > 12 or num(t, "tutorialpage") >= 0:
                self.a.tap()
            if g.frame - start > 3000:
                raise RuntimeError("the briefing never ended")
            t = g.step()
        g.release_all()
        return t

    def warp(self, t, zone):
        """Designer warp grid: pause, RESTART, YES, then the cell (+50 with Y)."""
        g = self.game
        cell = zone - 50 if zone >= 50 else zone
        start = g.frame
        phase = 0
        while num(t, "warpgrid") != 2:
            g.release_all()
            paused, confirm, grid = num(t, "paused"), num(t, "pauseconfirm"), num(t, "warpgrid")
            tick = g.frame % 6 < 3
            if grid == 1:
                cursor = num(t, "warpcursor")
                g.press("Y", 1 if zone >= 50 else 0)
                if tick and phase < 3:
                    if cursor % 10 < cell % 10:
                        g.press("RIGHT")
                    elif cursor % 10 > cell % 10:
                        g.press("LEFT")
                    elif cursor // 10 < cell // 10:
                        g.press("DOWN")
                    elif cursor // 10 > cell // 10:
                        g.press("UP")
                    else:
                        phase = 3
                if phase >= 3:
                    phase += 1
                    if phase > 6:
                        g.press("A")
            elif not paused:
                if tick and num(t, "hold") == 0 and num(t, "briefing") == 0:
                    g.press("START")
            elif confirm == 0:
                # RESTART is the second button of the pause list.
                if tick:
                    g.press("DOWN" if num(t, "button") < 1 else "A")
            elif confirm == 3:
                if tick:
                    g.press("RIGHT" if phase == 0 else "A")
                    phase = 1
            if g.frame - start > 1500:
                raise RuntimeError(f"the warp grid never reached zone {zone}")
            t = g.step()
        g.press("Y", 0)
        g.release_all()
        return g.step()


# --- flying a zone ----------------------------------------------------------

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

    def __init__(self, game, zone, zmap, target):
        self.g = game
        self.zone = zone
        self.map = zmap
        self.target = target  # survivors wanted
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
        self.can_travel = zone == 0 or 16 <= zone <= 50 or zone == 70
        self.hazards = []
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

    def step_cost(self, r, c, blocked):
        if (r, c) in blocked:
            return None
        k = self.cell_kind(r, c)
        if k == SOLID:
            return None
        if not self.map.good[r][c] and not self.pocket_open:
            return None
        cost = 1.0
        if k == BREAKABLE:
            cost += 1.0 + self.map.health[r][c] * 0.25
        # Keep off the walls: a cell beside a solid one costs a little more.
        for dc in (-1, 1):
            if self.cell_kind(r, c + dc) == SOLID:
                cost += 0.6
        return cost

    def route(self, start, lo, hi, blocked, goals):
        """Cheapest routes from `start` over rows lo..hi; returns (cost, prev)."""
        dist = {start: 0.0}
        prev = {}
        heap = [(0.0, start)]
        while heap:
            d, cell = heapq.heappop(heap)
            if d > dist.get(cell, 1e9):
                continue
            if cell in goals:
                break
            r, c = cell
            for dr, dc in ((1, 0), (0, -1), (0, 1), (-1, 0)):
                nr, nc = r + dr, c + dc
                if nr < lo or nr > hi:
                    continue
                step = self.step_cost(nr, nc, blocked)
                if step is None:
                    continue
                if dr < 0:
                    step += 1.5  # against the scroll
                nd = d + step
                if nd < dist.get((nr, nc), 1e9):
                    dist[(nr, nc)] = nd
                    prev[(nr, nc)] = cell
                    heapq.heappush(heap, (nd, (nr, nc)))
        return dist, prev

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
        return blocked

    def choose_goal(self, t, objects, here, lo, hi):
        """The pickups worth chasing now, and the exit or the top of the view."""
        scroll = num(t, "scroll")
        goals = {}
        for o in objects:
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
        pickups = self.choose_goal(t, objects, here, lo, hi)
        # The route looks further ahead, so that a pocket ending within
        # that reach is never taken for the way on.
        far = min(ROWS - 2, here[0] + 32)
        dist, prev = self.route(here, lo, far, blocked, set())
        self.attack = None
        spot = self.switch_spot(t, dist, lo, hi)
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
        if num(t, "scrollstop"):
            stops = [o["x"] + 16 for o in objects if o["type"] == OBJ_SCROLL_STOP]
            # A stop that went by below the screen unheld holds the scroll
            # once the ship comes into its band: the map says where it is.
            stops += [32 * c - 16 for (r, c) in self.map.stops if r < here[0] and abs(32 * c - 16 - mx) < 256]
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
        best = None
        for cell, info in pickups.items():
            if cell in dist:
                value = dist[cell] - 6.0
                if best is None or value < best[0]:
                    best = (value, cell, info)
        if best is not None and best[0] < 14:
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

    def line_clear(self, a, b, blocked=()):
        """Whether the straight line between two points crosses no wall."""
        (x0, y0), (x1, y1) = a, b
        n = int(max(abs(x1 - x0), abs(y1 - y0)) // 8) + 1
        for i in range(n + 1):
            x = x0 + (x1 - x0) * i / n
            y = y0 + (y1 - y0) * i / n
            for ox, oy in ((-7, -7), (7, -7), (-7, 7), (7, 7)):
                r, c = self.cell_of(x + ox, y + oy)
                if self.cell_kind(r, c) != EMPTY:
                    return False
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

    def threats(self, t, objects, mx, wy):
        """A sideways dodge (-1, 1) from bullets and enemies closing in, or 0."""
        scroll_speed = num(t, "scrollspeed") / 100.0
        sx, sy = mx - num(t, "camerax"), num(t, "shipy") + 8
        worst = None
        for o in objects:
            if o["type"] not in (OBJ_BULLET, OBJ_HOMING_BULLET, OBJ_PATH_ENEMY, OBJ_HOMING_MINE) or not o["flags"] & 2:
                continue
            ox = o["x"] - num(t, "camerax") + (2 if o["type"] in (OBJ_BULLET, OBJ_HOMING_BULLET) else o["size"])
            oy = o["y"] + (2 if o["type"] in (OBJ_BULLET, OBJ_HOMING_BULLET) else o["size"])
            radius = 12 if o["type"] in (OBJ_BULLET, OBJ_HOMING_BULLET) else o["size"] + 12
            vx, vy = o["vx"], o["vy"] + scroll_speed
            for k in range(0, 30, 2):
                px, py = ox + vx * k, oy + vy * k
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
        self.note_pickups(t, objects, mx, wy)
        if g.frame - self.plan_frame >= 4:
            self.plan(t, objects)
            self.plan_frame = g.frame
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
        if point is not None or self.attack is None:
            g.press("RX", 0)
            g.press("RY", 0)
            if self.attack is None:
                self.bomb_the_way(mx, wy)
        dodge = self.threats(t, objects, mx, wy)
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
        r, c, colour, order, facing = self.attack
        if facing != 0 and abs(dx) <= 8 and abs(dy) <= 6:
            self.flick(facing)

    HARMFUL_BODIES = (OBJ_TURRET, OBJ_PATH_ENEMY, OBJ_HOMING_MINE, 60, 61, 63, 65, 67, 69, 75, 84, OBJ_BULLET,
                      OBJ_HOMING_BULLET)

    def hazard_list(self, t, objects):
        """Harmful things near the ship as (x, world y, radius, vx, vy): world
        units, their own motion per frame (the scroll carries them)."""
        scroll = num(t, "scroll")
        out = []
        for o in objects:
            if o["type"] not in self.HARMFUL_BODIES or (not o["flags"] & 2 and o["type"] not in (60, 61, 75)):
                continue
            small = o["type"] in (OBJ_BULLET, OBJ_HOMING_BULLET)
            half = 2 if small else max(8, o["size"])
            reach = 32 if o["type"] in (63, 65, 67, 69, 84) else half + 4  # contact radius 32
            if o["type"] in (60, 61):
                reach = 56  # a mine's blast reaches 50 units
            out.append((o["x"] + half, 240 + scroll - (o["y"] + half), reach, o["vx"], -o["vy"]))
        return out

    def hits_hazard(self, x, y, r, k):
        for hx, hy, hr, vx, vy in self.hazards:
            if abs(hx + vx * k - x) < r + hr and abs(hy + vy * k - y) < r + hr:
                return True
        return False

    def collides(self, x, y, r):
        for ox, oy in ((-r, -r), (r, -r), (-r, r), (r, r), (0, r), (0, -r), (r, 0), (-r, 0)):
            rr, cc = self.cell_of(x + ox, y + oy)
            if self.cell_kind(rr, cc) != EMPTY:
                return True
        return False

    def safe_move(self, mx, wy, h, v, speed, shipy):
        """The wanted move, or the nearest one that keeps the ship off the
        walls over the next frames (walls kill in the bonus zones)."""
        frames, r = (7, 11) if self.walls_kill else (4, 8)

        def clear(ch, cv):
            step = 3.0 if ch and cv else 4.2
            for k in range(1, frames + 1):
                x = mx + ch * step * k
                up = cv * step * k
                if cv > 0:
                    up = min(up, max(0.0, shipy))  # the screen's top edge
                if cv < 0 and shipy - up > 250:
                    up = shipy - 250
                if self.collides(x, wy + speed * k + up, r) or self.hits_hazard(x, wy + speed * k + up, 8, k):
                    return False
            return True

        if clear(h, v):
            return h, v
        options = [(ch, cv) for ch in (-1, 0, 1) for cv in (-1, 0, 1)]
        options.sort(key=lambda o: (abs(o[0] - h) + abs(o[1] - v), abs(o[1] + 1)))
        for ch, cv in options:
            if clear(ch, cv):
                return ch, cv
        return h, v

    def want_boost(self, t, objects, mx, wy):
        why = self.boost_check(t, objects, mx, wy)
        self.why[why] = self.why.get(why, 0) + 1
        return why == "boost"

    def boost_check(self, t, objects, mx, wy):
        """Boost while the route ahead runs near straight up, no pickup is
        being chased and no enemy is close above."""
        if num(t, "scrollstop"):
            return "scroll stop"
        # A pickup ahead is fine at speed while the ship can line up with it
        # before it passes (sideways at 4.2 px a frame, the scroll at 4).
        if self.goal_point is not None:
            h, v = abs(self.goal_point[0] - mx), self.goal_point[1] - wy
            if h > 0.8 * v - 20:
                return "chasing"
        sx, sy = mx - num(t, "camerax"), num(t, "shipy") + 8
        for o in objects:
            if o["flags"] & 2 and o["type"] not in (OBJ_BULLET, OBJ_HOMING_BULLET):
                if -48 < o["y"] < sy + 16 and abs(o["x"] - num(t, "camerax") + o["size"] - sx) < 140:
                    return "enemy"
        r, c = self.cell_of(mx, wy)
        # The route's sideways offset over the next rows: at full boost the
        # ship makes about one column per row.
        for cell in self.path[1:]:
            rows = cell[0] - r
            if rows > 6:
                break
            if abs(cell[1] - c) > max(0, rows) * 0.7 + 0.5:
                return "route bends"
        for dr in range(1, 5):
            if self.cell_kind(r + dr, c) != EMPTY:
                return "wall ahead"
        short = num(t, "rescued") < self.target
        for (pr, pc, amount, hidden) in self.map.pickups:
            if r <= pr <= r + (14 if short and self.walls_kill else 9) and amount and (pr, pc) not in self.passed:
                px, pwy = self.centre(pr, pc)
                if (short and self.walls_kill) or abs(px - mx) > 0.8 * (pwy - wy) - 20:
                    return "pickup ahead"
        return "boost"

    def report_cell(self, t):
        mx, wy = self.ship(t)
        return self.cell_of(mx, wy)


def play_zone(game, menus, t, zone, zmap, target, log):
    """Flies one zone (the zone runs); returns (won, trace, info)."""
    g = game
    pilot = Pilot(g, zone, zmap, target)
    a = Tapper(g, "A", 6)
    start_frame = g.frame
    last_timer = 0
    stuck_frames = 0
    while True:
        state = num(t, "state")
        if num(t, "result") == RESULT_MISSION_MET:
            return True, t, {"timer": last_timer, "why": pilot.why}
        if state != STATE_PLAY:
            # The zone was left: a failed zone goes to game over.
            result = num(t, "result")
            return False, t, {"result": result or state, "goal": pilot.goal, "cell": pilot.report_cell(t),
                              "timer": last_timer}
        last_timer = num(t, "timer")
        if num(t, "complete") > 0:
            return True, t, {"timer": last_timer, "why": pilot.why}
        if num(t, "result") in RESULT_NAMES:
            return False, t, {"result": num(t, "result"), "goal": pilot.goal, "cell": pilot.report_cell(t),
                              "timer": last_timer}
        if pilot.no_route > 40:
            stuck_frames += 1
            return False, t, {"result": "stuck", "goal": pilot.goal, "cell": pilot.report_cell(t),
                              "timer": last_timer}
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


def after_complete(game, t, leave):
    """The zone-complete screen: past NEW ZONE UNLOCKED!, then, when
    `leave`, CONTINUE once (a second press would restart its exit count).
    Returns the trace of the frame it stops on and the zone XP shown."""
    g = game
    a = Tapper(g, "A", 8)
    xp = None
    start = g.frame
    while num(t, "state") == STATE_PLAY and num(t, "complete") > 0:
        g.release_all()
        if num(t, "complete") == 1:
            xp = num(t, "zonexp")
            if num(t, "pressed") == COMPLETE_CONTINUE:
                break  # CONTINUE taken: the screen leaves by itself
            # Staying: a few frames on the screen, so that the autosave of
            # the results has been written when the run ends.
            if not leave and g.frame - start > 40:
                return t, xp
            if g.frame - start > 20:
                a.tap()
        if g.frame - start > 3000:
            raise RuntimeError("the zone-complete screen was never left")
        t = g.step()
    g.release_all()
    while num(t, "state") == STATE_PLAY and num(t, "complete") > 0 and g.frame - start < 3000:
        t = g.step()
    return t, xp


def zone_row(zone):
    """The zone's row of the zone table (game/zone/zonetable.cpp)."""
    text = open(os.path.join(SOURCE_ROOT, "game/zone/zonetable.cpp")).read()
    for row in re.findall(r"\{\s*(-?\d+(?:\s*,\s*-?\d+){17})\s*\}", text):
        v = [int(x) for x in row.split(",")]
        if v[0] == zone:
            return v
    return [zone, 0, 600, 0] + [0] * 14


def map_path(zone):
    return os.path.join(os.path.dirname(os.environ["QUELT_GAME"]), "data", f"zonemap{zone}.dat")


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


def run_campaign(game, menus, t, until, log, max_replays=10):
    """From an empty profile: zone select and CONTINUE, zone 1 to `until`.
    When CONTINUE meets a locked zone (an XP gate), zone select replays the
    zone with most XP still to gain."""
    best = {}  # zone -> zone XP so far
    replays = 0
    t = menus.to_zone_select(t)
    zone = 1
    while True:
        if num(t, "state") == STATE_SELECT:
            wanted = max(best) + 1 if best else 1
            if best and num(t, "totalxp") < zone_row(wanted)[14]:
                zone = min(best, key=lambda z: (best[z], z))
                replays += 1
                report(log, f"replay zone={zone} xp={best[zone]} totalxp={num(t, 'totalxp')} "
                            f"needed={zone_row(wanted)[14]} for zone {wanted}")
                if replays > max_replays:
                    return False
            else:
                zone = wanted
            t = menus.choose_zone(t, zone)
        else:
            zone = num(t, "zone")
        won, t, info, begin = fly_one(game, menus, t, zone, log)
        xp = None
        if won:
            done = zone >= until
            t, xp = after_complete(game, t, leave=not done)
            best[zone] = max(best.get(zone, 0), xp or 0)
        report(log, result_line(game, zone, won, t, info, begin, xp))
        if not won:
            return False
        if zone >= until:
            return True
        # CONTINUE led on to the next zone's briefing or, gated, to zone select.
        start = game.frame
        while not (num(t, "state") == STATE_SELECT or (num(t, "state") == STATE_PLAY and num(t, "briefing") > 0)):
            if game.frame - start > 600:
                raise RuntimeError(f"nothing came after zone {zone}'s CONTINUE (state {num(t, 'state')})")
            t = game.step()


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
    game = Game(args.out, args.max_frames, args.shots)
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


def leave_complete_for_select(game, t):
    """From the zone-complete screen to zone select: CONTINUE, then the next
    zone's briefing left by a cancel press (B)."""
    g = game
    t, _ = after_complete(g, t, leave=True)
    start = g.frame
    while num(t, "state") != STATE_SELECT:
        g.release_all()
        if num(t, "briefing") > 12:
            g.press("B", 1 if g.frame % 8 < 4 else 0)
        if g.frame - start > 1500:
            raise RuntimeError("zone select not reached from the complete screen")
        t = g.step()
    g.release_all()
    return g.step()


if __name__ == "__main__":
    sys.exit(main())
