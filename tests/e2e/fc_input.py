#!/usr/bin/env python3
"""Writes the input script of the flight computer tour (fc_pages.sh) and the
frames worth a screenshot.

usage: fc_input.py OUT MINES_A MINES_B
MINES_A and MINES_B are the mine masks of the first and second board as
"low,high" (cells 0-49 and 50-99), or "-" when not known yet: the tour then
stops once that board is dealt, so that a first run can read it.
Prints "key=frame" lines: the frames of the tour's milestones.
"""
import sys

out_path, board_a, board_b = sys.argv[1], sys.argv[2], sys.argv[3]
lines = []
marks = {}
frame = 26


def at(f, control, value):
    lines.append(f"{f} {control} {value}")


def key(name, hold=1, gap=6):
    """Presses and releases a key, then waits."""
    global frame
    at(frame, f"key:{name}", 1)
    at(frame + hold, f"key:{name}", 0)
    frame += hold + gap


def click(x, y, gap=7):
    """A left click at logical (x, y); touch buttons fire on the release."""
    global frame
    at(frame, "mouse:X", f"{x / 480:.5f}")
    at(frame, "mouse:Y", f"{y / 272:.5f}")
    at(frame + 1, "mouse:LEFT", 1)
    at(frame + 2, "mouse:LEFT", 0)
    frame += 2 + gap


def wait(n):
    global frame
    frame += n


def click_with_teleport(x, y):
    """A click while teleport is held (the title and clock line are buttons then)."""
    at(frame, "key:17", 1)
    wait(8)
    click(x, y)
    at(frame, "key:17", 0)
    wait(8)


def mark(name):
    """The frame before the next event: what the tour has reached."""
    marks[name] = frame - 1


def mines(mask):
    low, high = (int(v) for v in mask.split(","))
    return [i for i in range(100) if (low if i < 50 else high) >> (i % 50) & 1]


def opened_by(i, mine):
    """The cells a reveal of free cell i opens: empty cells spread to their neighbours."""
    def around(c):
        r, k = divmod(c, 10)
        return [rr * 10 + kk for rr in range(r - 1, r + 2) for kk in range(k - 1, k + 2)
                if 0 <= rr < 10 and 0 <= kk < 10 and (rr, kk) != (r, k)]
    seen, todo = {i}, [i]
    while todo:
        c = todo.pop()
        if any(n in mine for n in around(c)):
            continue
        for n in around(c):
            if n not in seen and n not in mine:
                seen.add(n)
                todo.append(n)
    return seen


def cell(i):
    return 160 + 16 * (i % 10) + 8, 68 + 16 * (i // 10) + 8


# Title, main menu, FLIGHT COMPUTER.
key("RETURN", gap=13)
key("S", gap=9)
key("RETURN", gap=20)
mark("desktop")
wait(10)
# Teleport held: the title is a button; a press changes the wallpaper to 1
# and unlocks medal 21.
click_with_teleport(100, 60)
mark("wallpaper")
wait(4)
# The clock line opens the clock: bell on, SETTING, alarm to 07:30.
click_with_teleport(380, 60)
click(420, 50)
click(80, 257)
for _ in range(7):
    click(120, 40)
for _ in range(30):
    click(280, 40)
mark("alarm")
wait(400)
mark("clock")
key("ESCAPE", gap=10)
# PROGRESS: the grid, then the detail of its first medal.
click(50, 100, gap=12)
mark("grid")
key("RETURN", gap=10)
mark("detail")
key("ESCAPE", gap=8)
key("ESCAPE", gap=10)
# HOSTILES 41 to 52.
click(50, 174, gap=10)
mark("hostiles41")
for _ in range(11):
    key("D", gap=4)
wait(6)
mark("hostiles52")
key("ESCAPE", gap=10)
# CALC: 72940356 + 6 = unlocks medal 6 (CONCEPT), then C, 5 - 9 =.
click(434, 174, gap=10)
keys = {"7": (0, 0), "8": (1, 0), "9": (2, 0), "-": (3, 0), "4": (0, 1), "5": (1, 1), "6": (2, 1), "+": (3, 1),
        "1": (0, 2), "2": (1, 2), "3": (2, 2), "/": (3, 2), "C": (0, 3), "0": (1, 3), "=": (2, 3), "x": (3, 3)}
for k in "72940356+6=C5-9=":
    column, row = keys[k]
    click(160 + 39 * column + 19, 80 + 39 * row + 19)
wait(4)
mark("calc")
key("ESCAPE", gap=10)
# CONCEPT (shown now that medal 6 is held).
click(242, 174, gap=10)
mark("concept")
key("ESCAPE", gap=10)
# ART with its captions while drop_teleport is held.
click(114, 174, gap=10)
at(frame, "key:59", 1)
wait(6)
mark("gallery")
wait(2)
at(frame, "key:59", 0)
wait(4)
key("ESCAPE", gap=10)
# COMMS: the list, the first e-mail, Escape closes it and stays.
click(178, 100, gap=10)
mark("comms")
key("RETURN", gap=12)
mark("reader")
key("ESCAPE", gap=8)
mark("comms_closed")
# The pre-flight row (boost and map held, then teleport) leads to the diary.
at(frame, "key:110", 1)
at(frame, "key:47", 1)
wait(4)
key("17", gap=2)
at(frame, "key:110", 0)
at(frame, "key:47", 0)
wait(4)
key("S", gap=6)
key("RETURN", gap=8)
mark("diary")
key("ESCAPE", gap=10)
# MUSIC: the statistics.
click(178, 174, gap=10)
mark("stats")
key("ESCAPE", gap=10)
# MINES from the desktop: board A.
click(434, 100, gap=10)
mark("mines_a")
if board_a != "-":
    mine, opened = set(mines(board_a)), set()
    for i in range(100):
        if i not in mine and i not in opened:
            click(*cell(i))
            opened |= opened_by(i, mine)
    wait(6)
    mark("perfect")
    click(80, 50, gap=10)  # RESET: board B
    mark("mines_b")
    if board_b != "-":
        free = [i for i in range(100) if i not in mines(board_b)]
        click(*cell(free[0]))
        wait(4)
        click(*cell(mines(board_b)[0]))
        wait(6)
        mark("lose")
        click(34, 257, gap=12)  # back to the desktop
        key("ESCAPE", gap=12)  # the main menu
        mark("menu")
        click(350, 256, gap=4)  # QUIT
mark("end")

with open(out_path, "w") as f:
    f.write("\n".join(lines) + "\n")
for name, f in marks.items():
    print(f"{name}={f}")
