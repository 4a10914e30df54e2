"""One zone as the bot knows it: the compiled map, the tile tables and the
zone table's row."""
import os
import re
import struct

from zonedefs import *  # noqa: F401,F403

CODE_MINE = 30  # a proximity mine
CAPSULE_CLOCK = 2  # the capsule kind that takes seconds off the zone clock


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
        self.mines = {}  # proximity mines: (row, column) -> fuse in steps of 30 frames
        self.clocks = []  # capsules that take seconds off the clock: (row, column, seconds)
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
                    if kind == CAPSULE_CLOCK:
                        self.clocks.append((r, c, self.param[4][r][c]))
                elif code == CODE_SCROLL_STOP:
                    self.stops.append((r, c))
                elif code == CODE_MINE:
                    self.mines[(r, c)] = self.param[5][r][c]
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
