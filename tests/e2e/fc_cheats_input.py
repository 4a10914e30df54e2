#!/usr/bin/env python3
"""Writes the input script of the cheats page run (fc_cheats.sh) and prints
the frames of its milestones as "name=frame" lines.

usage: fc_cheats_input.py OUT
"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "lib"))
from inputscript import InputScript  # noqa: E402


def row(r):
    """The centre of cheats row r in the grid of ten by four."""
    return 60 + 40 * (r % 10), 100 + 40 * (r // 10)


s = InputScript()
# Title, main menu, FLIGHT COMPUTER, the cheats icon.
s.key("RETURN", gap=13)
s.key("S", gap=9)
s.key("RETURN", gap=20)
s.mark("desktop")
s.click(306, 174, gap=10)
s.mark("page")
for name, r in (("awards", 1), ("bbc", 9), ("shader1", 30), ("shader3", 32), ("kesto", 4), ("colour", 6)):
    s.click(*row(r), gap=8)
    s.mark(name)
# Back to the desktop, which now draws in the BBC palette.
s.click(34, 257, gap=12)
s.mark("desktop_bbc")
# PROGRESS: the reward effects of medals 0, 6, 12, 54, 114 and 131, each
# held with drop_teleport (key row 59) and released. Holding S scrolls the
# grid eight units a frame, a row of five medals every eight frames; a click
# on the top row's cell opens its medal.
s.click(50, 100, gap=12)
s.mark("grid")
top = 0
for medal, frames in ((0, 60), (6, 60), (12, 60), (54, 130), (114, 150), (131, 60)):
    if medal // 5 > top:
        s.key("S", hold=8 * (medal // 5 - top), gap=10)
        top = medal // 5
    s.click(112 + 64 * (medal % 5), 130, gap=10)
    s.mark(f"detail{medal}")
    s.hold("key:59", 1)
    s.wait(15)  # a rocket still rising below the medal
    s.mark(f"early{medal}")
    s.wait(frames - 15)
    s.mark(f"held{medal}")
    s.hold("key:59", 0)
    s.wait(4)
    s.mark(f"released{medal}")
    s.key("ESCAPE", gap=10)
s.key("ESCAPE", gap=12)
s.mark("desktop_again")
# The cheats page again: CLEAR SETTINGS, back, the main menu, QUIT.
s.click(306, 174, gap=10)
s.mark("page2")
s.click(*row(29), gap=10)
s.mark("cleared")
s.click(34, 257, gap=12)
s.key("ESCAPE", gap=12)
s.mark("menu")
s.click(350, 256, gap=4)
s.mark("end")
s.write(sys.argv[1])
