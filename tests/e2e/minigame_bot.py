#!/usr/bin/env python3
"""Plays a minigame of the real game, headless, with a player's inputs only.

The game runs in lockstep: the bot reads the trace of frame N - 1 (with the
object lists), chooses the pad input of frame N and sends it with "N sync".
Every event it sends also goes to OUT/script.txt, which alone replays the
run (QUELT_INPUT=OUT/script.txt gives the same trace).

usage: minigame_bot.py snake|coconuts|invaders|memory OUT [--frames N] [--levels N]
         [--pause-at N] [--launched] [--quit] [--screens F1,F2,...] [--max-frames N]

--frames and --levels stop the run alive after that many frames or levels;
--pause-at opens the pause overlay once after that many play frames (0
never); --quit leaves by its QUIT; --launched starts the game as the
flight computer's desktop does.

Environment: QUELT_GAME (the quelt program; its folder is the game folder),
XDG_DATA_HOME (the per-user folder, holding the save the run starts from).
Prints "won=0|1 frames=N score=S level=L" and exits 0 when the game was won
(or, with --frames or --levels, when the run got that far alive).
"""
import argparse
import os
import select
import subprocess
import sys
import tempfile

STATES = {"snake": 42, "coconuts": 43, "invaders": 47, "memory": 45}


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


class Game:
    """The running game in lockstep, with the pad held as the bot says."""

    def __init__(self, mode, out, max_frames, launched, screens):
        self.out = out
        self.frame = 0
        self.held = {}
        self.pending = []
        self.script = open(os.path.join(out, "script.txt"), "w")
        self.script.write(f"# {mode}: the bot's run, replayable as it stands\n")
        tmp = tempfile.mkdtemp(prefix="quelt_bot_")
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
            "QUELT_MINIGAME": f"{STATES[mode]}{'d' if launched else ''}",
            "QUELT_FRAMES": str(max_frames),
            "ALSOFT_DRIVERS": env.get("ALSOFT_DRIVERS", "null"),
        })
        if screens:
            env["QUELT_SCREENSHOT"] = out
            env["QUELT_SCREENSHOT_FRAMES"] = screens
        # Opened read-write neither end waits for the other.
        self.input = os.open(self.input_path, os.O_RDWR)
        self.trace_fd = os.open(self.trace_path, os.O_RDWR)
        self.proc = subprocess.Popen([game], cwd=os.path.dirname(game), env=env)
        self.buffer = b""
        self.trace_log = open(os.path.join(out, "trace.txt"), "w")

    def press(self, control, value=1):
        """Holds (or, with 0, releases) a pad control (or a "key:NN" key)
        from this frame on."""
        if self.held.get(control, 0) != value:
            self.held[control] = value
            device = "" if ":" in control else "pad0:"
            self.pending.append(f"{self.frame + 1} {device}{control} {value}")

    def read_line(self):
        while b"\n" not in self.buffer:
            ready, _, _ = select.select([self.trace_fd], [], [], 30.0)
            if not ready:
                raise RuntimeError(f"no trace line after frame {self.frame}")
            chunk = os.read(self.trace_fd, 1 << 16)
            if not chunk:
                raise RuntimeError("the game ended")
            self.buffer += chunk
        line, _, self.buffer = self.buffer.partition(b"\n")
        return line.decode()

    def step(self):
        """Runs one frame with the held pad; returns the frame's trace."""
        n = self.frame + 1
        lines = self.pending
        self.pending = []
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
        os.write(self.input, f"{self.frame + 1} window:close\n{self.frame + 1} sync\n".encode())
        try:
            self.proc.wait(timeout=60)
        except subprocess.TimeoutExpired:
            self.proc.kill()
        os.close(self.input)
        os.close(self.trace_fd)
        return self.proc.returncode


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


def release_all(self):
    for control in list(self.held):
        self.press(control, 0)


Game.release_all = release_all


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
    args = parser.parse_args()
    os.makedirs(args.out, exist_ok=True)
    game = Game(args.mode, args.out, args.max_frames, args.launched, args.screens)
    won, t = False, {}
    try:
        won, t = {"snake": play_snake, "coconuts": play_coconuts, "invaders": play_invaders,
                  "memory": play_memory}[args.mode](game, args)
        # A few frames of the result screen.
        for _ in range(30):
            game.release_all()
            t = game.step()
    finally:
        game.finish()
    score = num(t, "mgscore") if args.mode != "snake" else 33 - num(t, "ships")
    if args.mode == "memory":
        score = num(t, "pairs1")
    print(f"won={1 if won else 0} frames={game.frame} score={score} level={num(t, 'level')}")
    return 0 if won else 1


if __name__ == "__main__":
    sys.exit(main())
