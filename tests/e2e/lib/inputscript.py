"""Builds a headless input script frame by frame: key presses, clicks at
logical (x, y) positions, waits and named marks (the frame before the next
event, i.e. what the script has reached)."""


class InputScript:
    def __init__(self, frame=26):
        self.frame = frame
        self.lines = []
        self.marks = {}

    def at(self, f, control, value):
        self.lines.append(f"{f} {control} {value}")

    def hold(self, control, value=1):
        """Sets a control from the current frame on (until changed)."""
        self.at(self.frame, control, value)

    def key(self, name, hold=1, gap=6):
        """Presses and releases a key, then waits."""
        self.at(self.frame, f"key:{name}", 1)
        self.at(self.frame + hold, f"key:{name}", 0)
        self.frame += hold + gap

    def click(self, x, y, gap=7):
        """A left click at logical (x, y); touch buttons fire on the release."""
        self.at(self.frame, "mouse:X", f"{x / 480:.5f}")
        self.at(self.frame, "mouse:Y", f"{y / 272:.5f}")
        self.at(self.frame + 1, "mouse:LEFT", 1)
        self.at(self.frame + 2, "mouse:LEFT", 0)
        self.frame += 2 + gap

    def wait(self, n):
        self.frame += n

    def mark(self, name):
        self.marks[name] = self.frame - 1

    def write(self, path):
        """Writes the script and prints the marks as "name=frame" lines."""
        with open(path, "w") as f:
            f.write("\n".join(self.lines) + "\n")
        for name, f in self.marks.items():
            print(f"{name}={f}")
