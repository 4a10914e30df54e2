#!/usr/bin/env python3
"""Writes a pseudo-random input script for a headless soak of the game.

The same seed always gives the same script. Every frame has a chance of a
few events: key presses and releases (the menu keys, the default bindings and
a few unbound rows), pad0 buttons, sticks, triggers and connection, mouse
moves, clicks and wheel, focus loss and window resizes down to 16x16, and
now and then a tour of the options by the mouse and keys. Keys are released
again after a short hold, and the window closes on the last frame.

usage: monkey_input.py SEED FRAMES [--from N] [--start title|menu|desktop]

With --from N the events of frames N..FRAMES are written renumbered from
frame 1, so a run that quit early can go on from where it stopped.
--start steers every run (also one that goes on after a QUIT) to a screen
first: menu passes the title (the run's QUELT_ZONE or QUELT_MINIGAME then
takes over), desktop goes on through the main menu's FLIGHT COMPUTER, and
the rolls that would start an options tour click one of the desktop's
icons instead. The random events of a run's first frames make way for it.
"""
import random
import sys

# Named keys plus key-table rows of the default bindings and a few others;
# any row of the key table comes up now and then too.
KEYS = ["UP", "DOWN", "LEFT", "RIGHT", "W", "A", "S", "D", "RETURN", "ESCAPE",
        "SPACE", "LCTRL", "LSHIFT", "E", "Q", "M", "TAB", "BACKSPACE", "RCTRL",
        "RSHIFT", "LALT", "1", "2", "00", "12", "17", "31", "43", "46", "47",
        "51", "52", "53", "54", "59", "61", "65", "110", "111", "112", "147"]
# Keys that move through menus and change rows, drawn more often.
NAV_KEYS = ["UP", "DOWN", "LEFT", "RIGHT", "W", "A", "S", "D", "RETURN", "ESCAPE"]
PAD_BUTTONS = ["A", "B", "X", "Y", "START", "BACK", "UP", "DOWN", "LEFT", "RIGHT",
               "LB", "RB", "LS", "RS"]
# Mostly small sizes: a software-rendered frame costs in proportion to its area.
SIZES = ["16x16", "1x1", "64x48", "320x200", "320x180", "480x320", "2x900", "3000x40",
         "16x16", "320x180", "1280x720"]
# A tour of the options from the main menu, as offsets from its start: a
# click on OPTIONS, music volume down, down to SAVE, Return, Escape back,
# then a click where SAVE PROGRESS shows on the main menu.
OPTIONS_TOUR = [
    (0, "mouse:X", "0.29375"), (0, "mouse:Y", "0.9444"), (2, "mouse:LEFT", "1"), (4, "mouse:LEFT", "0"),
    (10, "key:A", "1"), (20, "key:A", "0"), (25, "key:S", "1"), (26, "key:S", "0"),
    (30, "key:S", "1"), (31, "key:S", "0"), (35, "key:RETURN", "1"), (36, "key:RETURN", "0"),
    (45, "key:ESCAPE", "1"), (46, "key:ESCAPE", "0"),
    (55, "mouse:X", "0.82"), (55, "mouse:Y", "0.142"), (57, "mouse:LEFT", "1"), (59, "mouse:LEFT", "0"),
]
TOUR_LENGTH = 60
# The way to each start screen from the title, as (frame, control, value) of
# every run, and the frames left to it before the random events begin.
STARTS = {
    "title": ([], 0),
    "menu": ([(26, "key:RETURN", "1"), (27, "key:RETURN", "0")], 30),
    "desktop": ([(26, "key:RETURN", "1"), (27, "key:RETURN", "0"), (40, "key:S", "1"), (41, "key:S", "0"),
                 (50, "key:RETURN", "1"), (51, "key:RETURN", "0")], 90),
}
# The desktop's icons: two rows of seven (logical 480 x 272 units).
DESKTOP_ICONS = [(50 + 64 * column, y) for y in (100, 174) for column in range(7)]
# The icons that open one of the desktop's own pages.
PAGE_ICONS = [(50, 100), (178, 100), (434, 100), (50, 174), (114, 174), (178, 174), (242, 174), (434, 174)]


def generate(seed, frames, first, start="title"):
    rng = random.Random(seed)
    path, settle = STARTS[start]
    held = {}  # control -> frame on which it is let go
    lines = [f"# monkey input, seed {seed}, {frames} frames"]
    tour = -TOUR_LENGTH  # the frame the last tour started on
    for frame in range(1, frames):
        events = []
        if frame - tour < TOUR_LENGTH:
            events.extend((control, value) for at, control, value in OPTIONS_TOUR if tour + at == frame)
            if frame - first + 1 <= settle:
                continue
            lines.extend(f"{frame - first + 1} {control} {value}" for control, value in events)
            continue
        for control, until in sorted(held.items()):
            if until <= frame:
                events.append((control, "1" if control == "window:focus" else "0"))
                del held[control]
        roll = rng.random()
        if roll < 0.02 and start == "desktop":
            x, y = rng.choice(DESKTOP_ICONS)
            events.append(("mouse:X", f"{x / 480:.5f}"))
            events.append(("mouse:Y", f"{y / 272:.5f}"))
            events.append(("mouse:LEFT", "1"))
            held["mouse:LEFT"] = frame + 1
        elif roll < 0.006 and frame + TOUR_LENGTH < frames:
            tour = frame + 1  # everything held is let go first
            events.extend((control, "1" if control == "window:focus" else "0") for control in sorted(held))
            held.clear()
        elif roll < 0.30:
            pick = rng.random()
            key = rng.choice(NAV_KEYS) if pick < 0.7 else rng.choice(KEYS) if pick < 0.9 else f"{rng.randrange(148):02d}"
            control = f"key:{key}"
            if control not in held:
                events.append((control, "1"))
                held[control] = frame + rng.choice([1, 1, 2, 3, 8, 40])
        elif roll < 0.42:
            button = rng.choice(PAD_BUTTONS)
            control = f"pad0:{button}"
            if control not in held:
                events.append((control, "1"))
                held[control] = frame + rng.choice([1, 2, 5, 30])
        elif roll < 0.48:
            axis = rng.choice(["LX", "LY", "RX", "RY"])
            events.append((f"pad0:{axis}", f"{rng.choice([-1, -0.5, -0.1, 0, 0.1, 0.5, 1, rng.uniform(-1, 1)]):.3f}"))
        elif roll < 0.50:
            trigger = rng.choice(["LT", "RT"])
            events.append((f"pad0:{trigger}", f"{rng.choice([0, 0.2, 0.6, 1, rng.random()]):.3f}"))
        elif roll < 0.505:
            events.append(("pad0:CONNECTED", rng.choice(["0", "1"])))
        elif roll < 0.58:
            events.append(("mouse:X", f"{rng.uniform(-0.05, 1.05):.4f}"))
            events.append(("mouse:Y", f"{rng.uniform(-0.05, 1.05):.4f}"))
        elif roll < 0.62:
            button = rng.choice(["LEFT", "LEFT", "LEFT", "MIDDLE", "RIGHT"])
            control = f"mouse:{button}"
            if control not in held:
                events.append((control, "1"))
                held[control] = frame + rng.choice([1, 2, 6])
        elif roll < 0.63:
            events.append(("mouse:WHEEL", str(rng.choice([-3, -1, 1, 2]))))
        elif roll < 0.633:
            events.append(("window:focus", "0"))
            held["window:focus"] = frame + rng.choice([1, 5, 30])
        elif roll < 0.636:
            events.append(("window:size", rng.choice(SIZES)))
        if frame - first + 1 > settle:
            lines.extend(f"{frame - first + 1} {control} {value}" for control, value in events)
    if start == "desktop":
        # Each run opens one page of the desktop first.
        x, y = PAGE_ICONS[(seed + first) % len(PAGE_ICONS)]
        path = path + [(80, "mouse:X", f"{x / 480:.5f}"), (80, "mouse:Y", f"{y / 272:.5f}"),
                       (81, "mouse:LEFT", "1"), (82, "mouse:LEFT", "0")]
    lines[1:1] = [f"{at} {control} {value}" for at, control, value in path if at < frames - first + 1]
    lines.append(f"{frames - first + 1} window:close 1")
    return "\n".join(lines) + "\n"


def main():
    args = sys.argv[1:]
    options = {"--from": "1", "--start": "title"}
    if len(args) < 2 or len(args) % 2:
        print(__doc__, file=sys.stderr)
        return 2
    for name, value in zip(args[2::2], args[3::2]):
        if name not in options:
            print(__doc__, file=sys.stderr)
            return 2
        options[name] = value
    first = int(options["--from"])
    frames = int(args[1])
    if not 1 <= first <= frames:
        print("--from wants 1..FRAMES", file=sys.stderr)
        return 2
    if options["--start"] not in STARTS:
        print("--start wants " + ", ".join(STARTS), file=sys.stderr)
        return 2
    sys.stdout.write(generate(int(args[0]), frames, first, options["--start"]))
    return 0


if __name__ == "__main__":
    sys.exit(main())
