#!/usr/bin/env python3
"""Plays a minigame of the real game, headless, with a player's inputs only.

The game runs in lockstep: the bot reads the trace of frame N - 1 (with the
object lists), chooses the pad input of frame N and sends it with "N sync".
Every event it sends also goes to OUT/script.txt, which alone replays the
run (QUELT_INPUT=OUT/script.txt gives the same trace).

usage: minigame_bot.py snake|coconuts|thrust|memory|bombs|invaders OUT [--frames N]
         [--levels N] [--pause-at N] [--launched] [--quit] [--screens F1,F2,...]
         [--max-frames N] [--eight-bit] [--rounds N]

--frames and --levels stop the run alive after that many frames or levels;
--pause-at opens the pause overlay once after that many play frames (0
never); --quit leaves by its QUIT; --launched starts the game as the
flight computer's desktop does; --eight-bit flies the thrust game in its
8-bit mode; --rounds plays that many bomb challenge rounds (1 a win for
player 1, 2 and a draw, 3 and player 1 on its own bomb).

Environment: QUELT_GAME (the quelt program; its folder is the game folder),
XDG_DATA_HOME (the per-user folder, holding the save the run starts from).
Prints "won=0|1 frames=N score=S level=L" and exits 0 when the game was won
(or, with --frames or --levels, when the run got that far alive).
"""
import argparse
import heapq
import math
import os
from collections import deque
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools", "bot"))
from lockstep import Game, num  # noqa: E402

STATES = {"snake": 42, "coconuts": 43, "thrust": 44, "memory": 45, "bombs": 46, "invaders": 47}


def run_to_game(game, state):
    """From the title into the game (the start press, then the entry)."""
    t = {}
    while num(t, "state") != state:
        t = game.step()
        if num(t, "state") == 12 and game.frame % 2 == 0:
            game.press("A", 1)
        else:
            game.press("A", 0)
        if game.frame > 400:
            raise RuntimeError("the game was not reached")
    game.press("A", 0)
    return t


class Pauser:
    """Pauses once mid-play: START, a few frames of the overlay, then RESUME
    (the selected button) or, with quit, QUIT below it."""

    def __init__(self, at, quit=False):
        self.at = at
        self.quit = quit
        self.stage = 0 if at else 3
        self.resumed = False

    def busy(self, game, t, ready=True):
        if self.stage == 3 or num(t, "playframes") < self.at or (self.stage == 0 and not ready):
            return False
        if self.stage == 0:
            game.release_all()
            game.press("START", 1)
            self.stage, self.wait = 1, 0
            return True
        if self.stage == 1:
            game.press("START", 0)
            game.press("DOWN", 0)
            self.wait += 1
            if self.quit and self.wait == 12:
                game.press("DOWN", 1)
            if self.wait >= 20:
                game.press("A", 1)
                self.stage = 2
            return True
        game.press("A", 0)
        self.stage = 3
        # The frame that closed the overlay ran a play step with A held.
        self.resumed = num(t, "paused") == 0
        return not self.resumed


# The snake: a fixed cycle through all 120 cells, entered leftward from the
# start cell (7, 4): rows 1..7 serpentine over columns 1..14, row 0 back to
# the left and column 0 down.
def snake_next(col, row):
    if row == 0:
        return "LEFT" if col > 0 else "DOWN"
    if col == 0:
        return "DOWN" if row < 7 else "RIGHT"
    rightward = row % 2 == 1
    if rightward:
        return "RIGHT" if col < 14 else "UP"
    return "LEFT" if col > 1 else "UP"


def play_snake(game, args):
    t = run_to_game(game, 42)
    pauser = Pauser(args.pause_at, args.quit)
    last = None
    while True:
        t = game.step()
        if num(t, "state") != 42:
            return args.quit, t
        if num(t, "round") == -1:
            return True, t
        if num(t, "round") != 0:
            return False, t
        if args.frames and game.frame >= args.frames:
            return True, t
        if pauser.busy(game, t):
            continue
        head = (num(t, "headx"), num(t, "heady"))
        for d in ("LEFT", "RIGHT", "UP", "DOWN"):
            game.press(d, 0)
        if head != last:
            last = head
            want = snake_next(head[0] // 32, head[1] // 32)
            game.press(want, 1)


def level_outcome(game, args, t, state, phase_field):
    """True when the run is done and counts as won, False when lost, None
    while it goes on: phases 0 intro, 1 play, 2 lost, 3 won."""
    if num(t, "state") != state:
        return args.quit
    phase = num(t, phase_field)
    if phase in (2, 3):
        return phase == 3
    if args.levels and num(t, "level") > args.levels:
        return True
    return None


def press_select(game, intro):
    """On an intro: SELECT (the selected button) once the screen has settled."""
    game.release_all()
    intro += 1
    if intro >= 8 and intro % 2 == 0:
        game.press("A", 1)
    return intro


# Space coconuts: the level checker's search over the compiled map, frame
# by frame over the ship's reachable x, scoring the pick-ups on the way.
NEG = -10 ** 9
XS = list(range(4, 467, 6))  # the ship's x on the lattice of its steps from 232
MOVES = ((-12, ("LEFT", "RB")), (-6, ("LEFT",)), (0, ()), (6, ("RIGHT",)), (12, ("RIGHT", "RB")))
HORIZON = 66


def load_coco_map(level):
    game_dir = os.path.dirname(os.environ["QUELT_GAME"])
    data = open(os.path.join(game_dir, "data", f"cocomap{level}.dat"), "rb").read()
    return [list(data[r * 20:(r + 1) * 20]) for r in range(500)]


def coco_objects(t):
    objects = []
    text = t.get("objects", "-")
    if text and text != "-":
        for item in text.split(","):
            kind, x, y = item.split(":")
            objects.append((kind, int(x), int(y)))
    return objects


def coco_plan(now, x_now, objects, reads, cells):
    """The best path of positions for frames now+1 .. now+HORIZON."""
    # Falling things as (X, Y at frame `now`, value): value 0 a hazard.
    things = [(x, y, {"X": 0, "o": 1000, "O": 5000}[k]) for k, x, y in objects]
    last_frame, last_row = reads[-1] if reads else (None, 499)
    if last_frame is not None:
        frame, row = last_frame, last_row
        while frame + 6 <= now + HORIZON + 1:
            frame += 6
            if row > 0:
                row -= 1
            for c, v in enumerate(cells[row]):
                if v in (1, 2, 3) and frame > now:
                    # A row read on `frame` stands at -28 then.
                    things.append((-4 + 24 * c, -28 - 4 * (frame - now), {1: 0, 2: 1000, 3: 5000}[v]))
    n = len(XS)
    danger = [[False] * n for _ in range(HORIZON + 2)]
    reward = [[0] * n for _ in range(HORIZON + 2)]

    def span(lo, hi):  # lattice indexes of x with lo < x < hi
        first = max(0, (lo - 4) // 6 + 1)
        last = min(n - 1, -((4 - hi) // 6) - 1)
        return range(first, last + 1)

    for X, y0, value in things:
        if value == 0:
            # On the ship's line while 200 < Y < 228, Y = y0 + 4k.
            k0 = max(1, (200 - y0) // 4 + 1)
            k1 = min(HORIZON + 1, -((y0 - 228) // 4) - 1)
            cols = span(X - 12, X + 32)
            for k in range(k0, k1 + 1):
                row = danger[k]
                for i in cols:
                    row[i] = True
        else:
            # Counted once, on the frame it passes y 212.
            k = max(1, -((y0 - 209) // 4))
            if k <= HORIZON + 1 and y0 + 4 * k < 228:
                for i in span(X - 8, X + 32):
                    reward[k][i] += value
    # value[k][i]: the best from position i after frame now+k (checked on frame now+k+1).
    value = [0] * n
    choice = [[0] * n for _ in range(HORIZON + 1)]
    for k in range(HORIZON, 0, -1):
        nxt = value
        value = [NEG] * n
        for i in range(n):
            if danger[k + 1][i]:
                continue
            best, pick = NEG, 0
            for m, (d, _) in enumerate(MOVES):
                j = i + d // 6
                if 0 <= j < n and nxt[j] > best:
                    best, pick = nxt[j], m
            if k == HORIZON:
                best = 0
            if best > NEG:
                value[i] = best + reward[k + 1][i]
                choice[k][i] = pick
    start = XS.index(x_now) if x_now in XS else min(range(n), key=lambda i: abs(XS[i] - x_now))
    best, first = NEG, 2
    for m, (d, _) in enumerate(MOVES):
        j = start + d // 6
        if 0 <= j < n and value[j] > best:
            best, first = value[j], m
    path = [first]
    i = start + MOVES[first][0] // 6
    for k in range(1, HORIZON):
        m = choice[k][i]
        path.append(m)
        i += MOVES[m][0] // 6
    return path, best


def play_coconuts(game, args):
    t = run_to_game(game, 43)
    pauser = Pauser(args.pause_at, args.quit)
    level, cells, reads, plan, intro = 0, None, [], [], 0
    while True:
        t = game.step()
        over = level_outcome(game, args, t, 43, "phase")
        if over is not None:
            return over, t
        if num(t, "phase") == 0:
            intro = press_select(game, intro)
            continue
        if level != num(t, "level"):
            level = num(t, "level")
            cells = load_coco_map(level)
            reads, plan = [], []
        intro = 0
        if pauser.busy(game, t):
            continue
        row = num(t, "row")
        if (not reads and row < 499) or (reads and (row != reads[-1][1] or (row == 0 and game.frame - reads[-1][0] == 6))):
            reads.append((game.frame, row))
            plan = []
        if not plan:
            plan, _ = coco_plan(game.frame, num(t, "px"), coco_objects(t), reads, cells)
        move = plan.pop(0)
        game.release_all()
        for control in MOVES[move][1]:
            game.press(control, 1)


# Invaders: aims with lead over the formation's predicted sweep, takes the
# low row and the outer columns first, and dodges the bombs.
def invaders_objects(t):
    invaders, bombs, shots = [], [], []
    text = t.get("objects", "-")
    if text and text != "-":
        for item in text.split(","):
            parts = item.split(":")
            if parts[0] == "I":
                invaders.append([float(parts[1]), float(parts[2]), int(parts[3])])
            elif parts[0] == "b":
                bombs.append([float(v) for v in parts[1:5]])
            elif parts[0] == "s":
                shots.append((float(parts[1]), float(parts[2])))
    return invaders, bombs, shots


def formation_future(invaders, direction, frames):
    """Positions of every invader after each of the next frames."""
    xs = [v[0] for v in invaders]
    ys = [v[1] for v in invaders]
    out = []
    for _ in range(frames):
        edge = False
        for i in range(len(xs)):
            xs[i] += direction
            if (direction < 0 and xs[i] <= 0) or (direction > 0 and xs[i] >= 440):
                edge = True
        if edge:
            direction = -direction
            ys = [y + 1 for y in ys]
        out.append((list(xs), list(ys)))
    return out


def shot_victim(future, ship_x, start):
    """The invader a shot fired at ship_x on frame now+start+1 meets first."""
    for k in range(0, 120):
        if start + k >= len(future):
            return None, None
        xs, ys = future[start + k]
        y = 228 - 2 * k
        if y < -16:
            return None, None
        for i in range(len(xs)):
            if xs[i] - 14 < ship_x < xs[i] + 30 and ys[i] - 14 < y < ys[i] + 26:
                return i, k
    return None, None


class Ship:
    """The bot's copy of the ship's motion, exact in halves."""

    def __init__(self, x):
        self.x, self.left, self.right = x, 0.0, 0.0

    def step(self, left, right):
        x, sl, sr = self.x, self.left, self.right
        if left and x > 0:
            sl = min(sl + 0.5, 4.0)
        elif sl > 0:
            sl -= 0.5
        if right and x < 464:
            sr = min(sr + 0.5, 4.0)
        elif sr > 0:
            sr -= 0.5
        if right and x < 0:
            x, sr = 0.0, 0.0
        sl, sr = max(sl, 0.0), max(sr, 0.0)
        if x <= 464:
            x += sr
        if x >= 0:
            x -= sl
        self.x, self.left, self.right = x, sl, sr

    def copy(self):
        c = Ship(self.x)
        c.left, c.right = self.left, self.right
        return c

    def stop_x(self):
        c = self.copy()
        for _ in range(16):
            if c.left == 0 and c.right == 0:
                break
            c.step(False, False)
        return c.x


def bomb_paths(bombs, frames):
    paths = []
    for x, y, dx, dy in bombs:
        path = []
        for _ in range(frames):
            y += 2 * dy
            x += dx
            path.append((x, y))
            if y > 272:
                break
        paths.append(path)
    return paths


def ship_safe(ship, inputs, paths, margin=3.0):
    """Whether holding the input sequence keeps every bomb off the ship."""
    c = ship.copy()
    for k, (left, right) in enumerate(inputs):
        # The bombs of frame now+k+1 meet the ship as it stood after frame now+k.
        for path in paths:
            if k < len(path):
                bx, by = path[k]
                if 236 < by + 16 < 260 and c.x - margin < bx + 16 < c.x + 16 + margin:
                    return False
        c.step(left, right)
    return True


def invaders_target(invaders):
    """The invader to shoot at: the lowest row first, its outer end first."""
    if not invaders:
        return None
    low = max(v[1] for v in invaders)
    xs = [v[0] for v in invaders]
    mid = (min(xs) + max(xs)) / 2
    best, pick = None, None
    for i, (x, y, hp) in enumerate(invaders):
        score = (100000 if y >= low - 2 else 0) + abs(x - mid) * 10 - hp
        if best is None or score > best:
            best, pick = score, i
    return pick


def play_invaders(game, args):
    t = run_to_game(game, 47)
    pauser = Pauser(args.pause_at, args.quit)
    ship = Ship(232.0)
    direction, next_fire, intro, level = -1, 0, 0, 1
    prev_invaders = None
    while True:
        t = game.step()
        over = level_outcome(game, args, t, 47, "round")
        if over is not None:
            return over, t
        if num(t, "round") == 0:
            intro = press_select(game, intro)
            direction, prev_invaders = -1, None
            continue
        intro = 0
        # Paused only with no bomb near the ship: the resuming frame runs blind.
        calm = all(float(item.split(":")[2]) < 120 for item in t.get("objects", "").split(",") if item.startswith("b:"))
        if pauser.busy(game, t, calm):
            continue
        if pauser.resumed:
            pauser.resumed = False
            ship.step(False, False)
            if game.frame >= next_fire:
                next_fire = game.frame + 40
        invaders, bombs, shots = invaders_objects(t)
        if prev_invaders and invaders and len(prev_invaders) == len(invaders):
            moved = invaders[0][0] - prev_invaders[0][0]
            if moved:
                direction = 1 if moved > 0 else -1
        prev_invaders = invaders
        if int(ship.x) != num(t, "px"):
            ship = Ship(float(num(t, "px")))
        future = formation_future(invaders, direction, 160)
        wait = max(0, next_fire - (game.frame + 1))
        target = invaders_target(invaders)
        # Where to stand so that the next shot meets the target.
        goal = ship.x
        if target is not None:
            for lead in range(0, 120):
                xs, ys = future[min(len(future) - 1, wait + lead)]
                if 228 - 2 * lead < ys[target] + 6:
                    goal = xs[target] + 8
                    break
        goal = min(max(goal, 2.0), 462.0)
        paths = bomb_paths(bombs, 40)
        options = [(True, False), (False, False), (False, True)]
        ranked = sorted(options, key=lambda o: abs(stop_after(ship, o) - goal))
        chosen = None
        for margin in (4.0, 2.0, 0.5):
            for o in ranked:
                if any(ship_safe(ship, [o] + [then] * 35, paths, margin) for then in options):
                    chosen = o
                    break
            if chosen is not None:
                break
        if chosen is None:
            chosen = ranked[0]
        fire = False
        if game.frame + 1 >= next_fire and invaders:
            victim, _ = shot_victim(future, ship.x, 0)
            fire = victim is not None
        game.release_all()
        if chosen[0]:
            game.press("LEFT", 1)
        if chosen[1]:
            game.press("RIGHT", 1)
        if fire:
            game.press("A", 1)
            next_fire = game.frame + 1 + 40
        ship.step(*chosen)


# The memory test: player 1 (d-pad and A) remembers every card it has seen
# turned, by either player; player 2 (the keyboard's movement keys and A)
# forgets them all and turns cards at random.
MEMORY_KEYS = {"LEFT": "key:43", "RIGHT": "key:46", "UP": "key:65", "DOWN": "key:61"}


def memory_cards(t):
    text = t.get("objects", "")
    return [None if c == "-" else int(c) for c in text.split(",")] if text else [None] * 40


class MemoryPlayers:
    def __init__(self, seed=18):
        import random
        self.random = random.Random(seed)
        self.seen = {}        # card -> kind, player 1's memory
        self.first = None     # this turn's first pick
        self.target = None

    def choose(self, player, step, cards):
        down = [i for i, c in enumerate(cards) if c is None]
        if player == 2:
            return self.random.choice([i for i in down if i != self.first] or down)
        unknown = [i for i in down if i not in self.seen]
        if step == 1:
            kinds = {}
            for i in down:
                if i in self.seen:
                    kinds.setdefault(self.seen[i], []).append(i)
            for pair in kinds.values():
                if len(pair) == 2:
                    return pair[0]
            return (unknown or down)[0]
        kind = self.seen.get(self.first)
        for i in down:
            if i != self.first and self.seen.get(i) == kind:
                return i
        return ([i for i in unknown if i != self.first] or [i for i in down if i != self.first])[0]


def play_memory(game, args):
    t = run_to_game(game, 45)
    pauser = Pauser(args.pause_at, args.quit)
    players = MemoryPlayers()
    intro, pressed, waited = 0, None, 0
    while True:
        t = game.step()
        if num(t, "state") != 45:
            return args.quit, t
        if num(t, "round") in (2, 3):
            return num(t, "wins1") > 0, t
        if num(t, "round") == 0:
            intro = press_select(game, intro)
            continue
        intro = 0
        if pauser.busy(game, t, num(t, "step") == 1):
            continue
        cards = memory_cards(t)
        for i, kind in enumerate(cards):
            if kind is not None:
                players.seen[i] = kind
        player, step, cursor = num(t, "player"), num(t, "step"), num(t, "cursor")
        fire_was_held = game.held.get("A", 0)
        game.release_all()
        if step >= 3:
            players.target, pressed = None, None
            continue
        if pressed == step and waited < 3:
            waited += 1  # the press is still being taken
            continue
        pressed = None
        if step == 1:
            players.first = None
        if players.target is None or cards[players.target] is not None:
            players.target = players.choose(player, step, cards)
        col, row = cursor % 10, cursor // 10
        tcol, trow = players.target % 10, players.target // 10
        moves = []
        if tcol != col:
            moves.append("LEFT" if tcol < col else "RIGHT")
        if trow != row:
            moves.append("UP" if trow < row else "DOWN")
        for m in moves:
            game.press(m if player == 1 else MEMORY_KEYS[m], 1)
        if not moves and not fire_was_held:
            game.press("A", 1)
            if step == 1:
                players.first = players.target
            pressed, waited = step, 0


# The bomb challenge: player 1 (d-pad, LB) digs toward player 2 by a grid
# search, bombing only with an escape cell out of the blast's reach in time,
# and wins; player 2 (X, B, Y, A to move, RB) wanders slowly and never steps
# into a blast. A second round is a draw (player 1 bombs beside player 2 and
# both stay in the blast); in a third player 1 stays on its own bomb.
BOMB_COLS, BOMB_ROWS, STEP_FRAMES = 15, 8, 16
P1_KEYS = {"LEFT": "LEFT", "RIGHT": "RIGHT", "UP": "UP", "DOWN": "DOWN", "BOMB": "LB"}
P2_KEYS = {"LEFT": "X", "RIGHT": "B", "UP": "Y", "DOWN": "A", "BOMB": "RB"}
DIRS = {"LEFT": (-1, 0), "RIGHT": (1, 0), "UP": (0, -1), "DOWN": (0, 1)}


class BombArena:
    def __init__(self, t):
        text = t.get("objects", "")
        self.cells = list(text[:120]) if len(text) >= 120 else ["."] * 120
        self.bombs, self.flames = [], set()
        for item in text[120:].split(","):
            parts = item.split(":")
            if parts[0] == "B":
                x, y, timer, rng = (int(v) for v in parts[1:5])
                self.bombs.append([x // 32, (y - 8) // 32, timer, rng])
            elif parts[0] == "F":
                self.flames.add((int(parts[1]) // 32, (int(parts[2]) - 8) // 32))

    def at(self, c, r):
        return self.cells[r * BOMB_COLS + c]

    def blast(self, c, r, rng):
        cells = [(c, r)]
        for dc, dr in DIRS.values():
            for s in range(1, rng + 1):
                cc, rr = c + dc * s, r + dr * s
                if not (0 <= cc < BOMB_COLS and 0 <= rr < BOMB_ROWS) or self.at(cc, rr) == "#":
                    break
                cells.append((cc, rr))
                if self.at(cc, rr) == "+":
                    break
        return cells

    def danger(self, extra=None):
        """Cell -> the frames from now at which a blast there starts."""
        bombs = [list(b) for b in self.bombs] + ([list(extra)] if extra else [])
        changed = True
        while changed:  # chains: a bomb in a blast goes off 4 frames after it
            changed = False
            for b in bombs:
                for o in bombs:
                    if o is not b and (o[0], o[1]) in self.blast(b[0], b[1], b[3]) and o[2] > b[2] + 4:
                        o[2] = b[2] + 4
                        changed = True
        out = {cell: 0 for cell in self.flames}
        for c, r, timer, rng in bombs:
            for cell in self.blast(c, r, rng):
                out[cell] = min(out.get(cell, 10 ** 6), timer)
        return out

    def walkable(self, c, r):
        return 0 <= c < BOMB_COLS and 0 <= r < BOMB_ROWS and self.at(c, r) == "."

    def safe_at(self, danger, cell, arrive):
        """Whether standing in cell from `arrive` frames on (for a step)
        keeps clear of its blasts (which burn up to 20 frames)."""
        t = danger.get(cell)
        return t is None or arrive + STEP_FRAMES < t - 2 or arrive > t + 24

    def paths(self, start, danger, goal, through_blocks=False):
        """Breadth-first from start over safe cells; the first cell for which
        goal(cell) holds, with its first step, or (None, None)."""
        seen = {start: None}
        queue = deque([(start, 0)])
        while queue:
            cell, n = queue.popleft()
            if goal(cell, n):
                step = cell
                while seen[step] is not None and seen[step] != start:
                    step = seen[step]
                return cell, (None if cell == start else step)
            for dc, dr in DIRS.values():
                nxt = (cell[0] + dc, cell[1] + dr)
                if nxt in seen:
                    continue
                ok = self.walkable(*nxt) or (through_blocks and 0 <= nxt[0] < BOMB_COLS and
                                              0 <= nxt[1] < BOMB_ROWS and self.at(*nxt) == "+")
                if not ok or not self.safe_at(danger, nxt, (n + 1) * STEP_FRAMES):
                    continue
                seen[nxt] = cell
                queue.append((nxt, n + 1))
        return None, None


def direction(a, b):
    for name, (dc, dr) in DIRS.items():
        if (a[0] + dc, a[1] + dr) == b:
            return name
    return None


def p_cell(t, n):
    x, y = num(t, f"p{n}x"), num(t, f"p{n}y")
    return (x // 32, (y - 8) // 32), x % 32 == 0 and (y - 8) % 32 == 0


class BombPlayer1:
    def __init__(self):
        self.staying = False

    def decide(self, arena, me, other, rng, bombs, mode):
        """The direction to hold and whether to drop a bomb now."""
        if self.staying:
            return None, False
        danger = arena.danger()
        in_cross = other in arena.blast(me[0], me[1], rng)
        calm = not arena.bombs and not arena.flames
        if mode == "suicide" and bombs > 0 and calm:
            self.staying = True  # on its own bomb, to the end
            return None, True
        if mode == "draw" and in_cross and bombs > 0 and calm:
            # Off the bomb onto a cell its blast still reaches, and stay:
            # both players go up in the same frame.
            for name, (dc, dr) in DIRS.items():
                cell = (me[0] + dc, me[1] + dr)
                if cell != other and arena.walkable(*cell) and cell in arena.blast(me[0], me[1], rng):
                    self.staying = True
                    return name, True
        here = danger.get(me)
        if here is not None and here < 80:
            _, step = arena.paths(me, danger, lambda c, n: c not in danger)
            return (direction(me, step) if step else None), False
        if mode != "win" and in_cross:
            return None, False  # wait for the calm
        _, dig = arena.paths(me, {}, lambda c, n: c == other, through_blocks=True)
        block_next = dig is not None and arena.at(*dig) == "+"
        if bombs > 0 and arena.at(*me) != "o" and ((mode == "win" and in_cross) or (block_next and not in_cross)):
            with_bomb = arena.danger((me[0], me[1], 155, rng))
            cell, step = arena.paths(me, with_bomb, lambda c, n: c not in with_bomb and n * STEP_FRAMES < 110)
            if cell is not None and step is not None:
                return direction(me, step), True
        # Toward a cell with player 2 in reach, else along the dig.
        _, step = arena.paths(me, danger, lambda c, n: other in arena.blast(c[0], c[1], rng) and c != other)
        if step is None and dig is not None and arena.walkable(*dig) and arena.safe_at(danger, dig, STEP_FRAMES):
            step = dig
        return (direction(me, step) if step else None), False


class BombPlayer2:
    def __init__(self, seed=19):
        import random
        self.random = random.Random(seed)
        self.idle = 0

    def decide(self, arena, me, still):
        danger = arena.danger()
        self.idle += 1
        if still or self.idle < 90:
            return None
        self.idle = 0
        options = [d for d, (dc, dr) in DIRS.items()
                   if arena.walkable(me[0] + dc, me[1] + dr) and
                   arena.safe_at(danger, (me[0] + dc, me[1] + dr), STEP_FRAMES) and
                   (me[0] + dc, me[1] + dr) not in danger]
        return self.random.choice(options) if options else None


def play_bombs(game, args):
    t = run_to_game(game, 46)
    pauser = Pauser(args.pause_at, args.quit)
    p2 = BombPlayer2()
    modes = ["win", "draw", "suicide"][:max(1, args.rounds)]
    intro, results, rounds, held1, held2, p1 = 0, 0, 0, None, None, BombPlayer1()
    while True:
        t = game.step()
        if num(t, "state") != 46:
            return args.quit, t
        state = num(t, "round")
        if state == 0:
            if rounds >= len(modes):
                return num(t, "wins1") >= 1, t
            intro = press_select(game, intro)
            continue
        intro = 0
        if state >= 2:
            game.release_all()
            if results == 0:
                rounds, p1, held1, held2 = rounds + 1, BombPlayer1(), None, None
            results += 1
            if results >= 100 and results % 2 == 0:
                game.press("A", 1)
            continue
        results = 0
        if args.frames and game.frame >= args.frames:
            return True, t
        if pauser.busy(game, t):
            continue
        mode = modes[rounds]
        arena = BombArena(t)
        me, aligned1 = p_cell(t, 1)
        other, aligned2 = p_cell(t, 2)
        bomb_now = False
        if aligned1:
            held1, bomb_now = p1.decide(arena, me, other, num(t, "p1range"), num(t, "p1bombs"), mode)
        if aligned2:
            held2 = p2.decide(arena, other, mode != "win")
        game.release_all()
        if held1:
            game.press(P1_KEYS[held1], 1)
        if held2:
            game.press(P2_KEYS[held2], 1)
        if bomb_now:
            game.press(P1_KEYS["BOMB"], 1)


# Thrust: routes over the compiled map (the start, every pick-up, the top)
# on a lattice of points clear of the walls, flown from the trace: the ship
# turns toward the velocity it wants (plus a lift against gravity) and
# thrusts in pulses while that lies ahead of its nose; the shield goes up
# when a turret shot closes in.

THRUST_SHAPES = {  # tile id -> polygon in the 32-unit tile, None: no wall
    260: None,
    307: [(0, 0), (32, 0), (32, 32)],
    308: [(0, 0), (32, 0), (0, 32)],
    309: [(0, 32), (32, 0), (32, 32)],
    310: [(0, 0), (32, 32), (0, 32)],
    884: [(9, 31), (31, 9), (31, 31)],
    885: [(0, 8), (8, 0), (31, 0), (31, 23), (23, 31), (0, 31)],
    887: [(0, 22), (22, 0), (0, 0)],
    888: [(0, 0), (23, 0), (31, 8), (31, 31), (8, 31), (0, 23)],
    889: [(0, 9), (0, 31), (22, 31)],
    890: [(9, 0), (31, 22), (31, 0)],
}
GRID = 4            # lattice spacing, units
LATTICE_TOP = -8    # the highest lattice row (the ship's centre above the exit line)
GRAVITY = {0: 0.001, 1: 0.004}
PER_POWER = {0: 0.0005, 1: 0.00066666666}


def in_polygon(pts, x, y):
    inside = False
    for i in range(len(pts)):
        x0, y0 = pts[i]
        x1, y1 = pts[(i + 1) % len(pts)]
        if (y0 > y) != (y1 > y) and x < (x1 - x0) * (y - y0) / (y1 - y0) + x0:
            inside = not inside
    return inside


class ThrustMap:
    def __init__(self, level):
        import os
        import struct
        game_dir = os.path.dirname(os.environ["QUELT_GAME"])
        data = open(os.path.join(game_dir, "data", f"thrust{level}.dat"), "rb").read()[:340]
        self.codes = list(struct.unpack("<170H", data))
        self.solid_cache = {}

    def solid(self, x, y):
        c, r = (int(x) + 32) >> 5, (303 - int(y)) >> 5
        if not (0 <= c < 17 and 0 <= r < 10):
            return False
        code = self.codes[r * 17 + c]
        if code > 986:
            return False
        shape = THRUST_SHAPES.get(code, "square")
        if shape is None:
            return False
        if shape == "square":
            return True
        return in_polygon(shape, x - (32 * c - 32), y - (272 - 32 * r))

    def clearance(self, x, y, limit=16):
        """Distance to the nearest wall point, up to limit (2-unit rings)."""
        key = (x, y)
        if key in self.solid_cache:
            return self.solid_cache[key]
        best = limit
        for dy in range(-limit, limit + 1, 2):
            for dx in range(-limit, limit + 1, 2):
                d = math.hypot(dx, dy)
                if d < best and self.solid(x + dx, y + dy):
                    best = d
        self.solid_cache[key] = best
        return best

    def route(self, start, goal, top=False):
        """Lattice path (centres) from start to goal (or to the top row),
        kept away from the walls."""
        def snap(p):
            return (int(round(p[0] / GRID)) * GRID, int(round((p[1] - LATTICE_TOP) / GRID)) * GRID + LATTICE_TOP)
        s = snap(start)
        g = None if top else snap(goal)
        dist = {s: 0.0}
        prev = {s: None}
        heap = [(0.0, s)]
        found = None
        while heap:
            d, p = heapq.heappop(heap)
            if d > dist[p]:
                continue
            if (top and p[1] <= LATTICE_TOP) or p == g:
                found = p
                break
            for dx in (-GRID, 0, GRID):
                for dy in (-GRID, 0, GRID):
                    if not dx and not dy:
                        continue
                    q = (p[0] + dx, p[1] + dy)
                    if not (4 <= q[0] <= 476 and LATTICE_TOP <= q[1] <= 266):
                        continue
                    c = self.clearance(*q)
                    if c < 9:
                        continue
                    step = math.hypot(dx, dy) * (1.0 + 6.0 / c)  # keep to the middle
                    if d + step < dist.get(q, 1e18):
                        dist[q] = d + step
                        prev[q] = p
                        heapq.heappush(heap, (d + step, q))
        if found is None:
            return None
        path = []
        while found is not None:
            path.append(found)
            found = prev[found]
        return path[::-1]


def thrust_objects(t):
    pickups, turrets, shots = [], [], []
    text = t.get("objects", "-")
    if text and text != "-":
        for item in text.split(","):
            parts = item.split(":")
            if parts[0] == "P":
                pickups.append((int(parts[1]) + 8, int(parts[2]) + 8))
            elif parts[0] == "T":
                turrets.append((int(parts[1]) + 8, int(parts[2]) + 8))
            elif parts[0] == "S":
                shots.append(tuple(float(v) for v in parts[1:5]))
    return pickups, turrets, shots


class ThrustPilot:
    def __init__(self, level, mode):
        self.map = ThrustMap(level)
        self.mode = mode
        self.path, self.goal, self.index = None, None, 0
        self.burning = False

    def order(self, ship, pickups):
        """The pick-ups in the order of the shortest way past all of them
        and out through the top."""
        import itertools
        points = [ship] + list(pickups)
        n = len(points)
        length = {}
        for i in range(n):
            for j in range(1, n):
                if i != j and (j, i) not in length:
                    path = self.map.route(points[i], points[j])
                    length[(i, j)] = length[(j, i)] = len(path) if path else 10 ** 6
        out = [len(self.map.route(points[j], None, top=True) or [0] * 10 ** 6) for j in range(n)]
        best, order = None, list(range(1, n))
        for perm in itertools.permutations(range(1, n)):
            total = length[(0, perm[0])] + sum(length[(perm[k], perm[k + 1])] for k in range(len(perm) - 1)) + out[perm[-1]]
            if best is None or total < best:
                best, order = total, list(perm)
        return [points[k] for k in order]

    def plan(self, ship, pickups):
        if pickups:
            if not hasattr(self, "sequence"):
                self.sequence = self.order(ship, pickups)
            # The next of the order still in play (pick-ups drift toward the ship).
            goal = None
            for p in self.sequence:
                near = [q for q in pickups if math.hypot(q[0] - p[0], q[1] - p[1]) < 16]
                if near:
                    goal = near[0]
                    break
            goal = goal or pickups[0]
            path = self.map.route(ship, goal)
            if path:
                self.path, self.goal = path + [goal], goal
        else:
            self.path, self.goal = self.map.route(ship, None, top=True), None
            if self.path:
                self.path.append((self.path[-1][0], -12))
        self.index = 0

    def steer(self, t):
        """The controls for the next frame: (turn -1/0/1, thrust, shield)."""
        x = num(t, "shipx") / 100.0 + 8
        y = num(t, "shipy") / 100.0 + 8
        vx, vy = num(t, "vx") / 1000.0, num(t, "vy") / 1000.0
        heading = num(t, "heading") / 10.0
        fuel = num(t, "fuel")
        pickups, turrets, shots = thrust_objects(t)
        goal_gone = self.goal is not None and all(math.hypot(px - self.goal[0], py - self.goal[1]) > 6
                                                  for px, py in pickups)
        if self.path is None or goal_gone or (self.goal is None and pickups):
            self.plan((x, y), pickups)
        if not self.path:
            raise RuntimeError(f"no route from ({x:.1f}, {y:.1f})")
        # The nearest point of the way ahead, and a point a little beyond it.
        window = range(self.index, min(len(self.path), self.index + 40))
        self.index = min(window, key=lambda j: math.hypot(self.path[j][0] - x, self.path[j][1] - y))
        # The farthest of the next few points in a clear straight line.
        ahead = self.index
        for j in range(self.index + 1, min(self.index + 5, len(self.path))):
            px, py = self.path[j]
            steps = max(1, int(math.hypot(px - x, py - y) / 2))
            if all(self.map.clearance(round((x + (px - x) * k / steps) / 2) * 2,
                                      round((y + (py - y) * k / steps) / 2) * 2) >= 7 for k in range(steps + 1)):
                ahead = j
            else:
                break
        tx, ty = self.path[max(ahead, min(self.index + 1, len(self.path) - 1))]
        dx, dy = tx - x, ty - y
        d = math.hypot(dx, dy)
        left = len(self.path) - self.index
        speed = 0.45 if left > 12 else 0.25
        if self.goal is not None and math.hypot(self.goal[0] - x, self.goal[1] - y) < 20:
            speed = 0.15
        if self.mode:
            speed *= 1.2
        want = (dx / d * speed, dy / d * speed) if d > 0.5 else (0.0, 0.0)
        g = GRAVITY[self.mode]
        ex, ey = want[0] - vx, want[1] - vy
        # Aim along the velocity error with a lift against gravity.
        ax, ay = ex, ey - g * 30
        aim = math.degrees(math.atan2(ay, ax)) % 360
        now = (heading * 5) % 360
        diff = (aim - now + 540) % 360 - 180
        turn = 0 if abs(diff) < 2.5 else (1 if diff > 0 else -1)
        along = ex * math.cos(math.radians(now)) + ey * math.sin(math.radians(now))
        lift = -math.sin(math.radians(now))  # how much the nose points up
        need = along + (g * 12 * lift if lift > 0.3 else 0)
        if self.burning:
            self.burning = need > 0.0 and abs(diff) < 60
        else:
            self.burning = need > 0.035 and abs(diff) < 30
        thrust = self.burning and fuel > 0
        shield = False
        for sx, sy, svx, svy in shots:
            for k in range(0, 5):
                px, py = sx + 8 + svx * k, sy + 8 + svy * k
                if abs(px - (x + vx * k)) < 5 and abs(py - (y + vy * k)) < 5:
                    shield = True
        return turn, thrust, shield


def play_thrust(game, args):
    t = run_to_game(game, 44)
    pauser = Pauser(args.pause_at, args.quit)
    mode = 1 if args.eight_bit else 0
    intro, pilot, level = 0, None, 0
    last = args.levels or 10
    while True:
        t = game.step()
        if num(t, "state") != 44:
            return args.quit, t
        phase = num(t, "phase")
        if phase == 3:
            return True, t
        if phase == 2:
            game.release_all()
            print(f"lost on level {num(t, 'level')} at ({num(t, 'shipx') / 100:.1f}, {num(t, 'shipy') / 100:.1f})",
                  file=sys.stderr)
            return False, t
        if phase == 0:
            if num(t, "level") > last:
                return True, t
            pilot = None
            game.release_all()
            intro += 1
            if num(t, "mode") != mode:
                game.press("DOWN" if mode else "UP", 1)
            elif intro >= 8 and intro % 2 == 0:
                game.press("A", 1)
            continue
        intro = 0
        if pauser.busy(game, t):
            continue
        if pilot is None or level != num(t, "level"):
            level = num(t, "level")
            pilot = ThrustPilot(level, mode)
        turn, thrust, shield = pilot.steer(t)
        game.release_all()
        if turn < 0:
            game.press("LEFT", 1)
        elif turn > 0:
            game.press("RIGHT", 1)
        if thrust:
            game.press("A", 1)
        if shield:
            game.press("RB", 1)


def stop_after(ship, option):
    c = ship.copy()
    c.step(*option)
    return c.stop_x()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("mode", choices=sorted(STATES))
    parser.add_argument("out")
    parser.add_argument("--frames", type=int, default=0)
    parser.add_argument("--levels", type=int, default=0)
    parser.add_argument("--pause-at", type=int, default=300)
    parser.add_argument("--launched", action="store_true")
    parser.add_argument("--screens", default="")
    parser.add_argument("--max-frames", type=int, default=60000)
    parser.add_argument("--quit", action="store_true", help="QUIT from the pause overlay (a win is leaving)")
    parser.add_argument("--eight-bit", action="store_true", help="thrust: the 8-bit mode")
    parser.add_argument("--rounds", type=int, default=3, help="bombs: rounds to play")
    args = parser.parse_args()
    os.makedirs(args.out, exist_ok=True)
    entry = f"{STATES[args.mode]}{'d' if args.launched else ''}"
    game = Game(args.out, args.max_frames, f"{args.mode}: the bot's run",
                env={"QUELT_MINIGAME": entry}, shots=args.screens)
    won, t = False, {}
    try:
        won, t = {"snake": play_snake, "coconuts": play_coconuts, "invaders": play_invaders,
                  "memory": play_memory, "bombs": play_bombs, "thrust": play_thrust}[args.mode](game, args)
        # A few frames of the result screen.
        for _ in range(30):
            game.release_all()
            t = game.step()
    finally:
        game.finish()
    score = num(t, "mgscore") if args.mode != "snake" else 33 - num(t, "ships")
    if args.mode == "memory":
        score = num(t, "pairs1")
    if args.mode == "bombs":
        score = num(t, "wins1") * 10 + num(t, "wins2")
    if args.mode == "thrust":
        score = num(t, "fuel")
    print(f"won={1 if won else 0} frames={game.frame} score={score} level={num(t, 'level')}")
    return 0 if won else 1


if __name__ == "__main__":
    sys.exit(main())
