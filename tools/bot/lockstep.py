"""The real game run in lockstep (QUELT_INPUT_LOCKSTEP=1) for the bots.

The bot reads the trace of frame N - 1, chooses the input of frame N and
sends it with "N sync". Every event it sends also goes to OUT/script.txt,
which alone replays the run: QUELT_INPUT=OUT/script.txt from a copy of the
starting save gives the same trace (OUT/trace.txt).
"""
import os
import select
import subprocess
import tempfile


def parse_trace(line):
    """A trace line's fields, name -> text. Values hold neither spaces nor
    "=", so one split does it (in C: a tenth of the per-field loop's cost)."""
    items = iter(line.replace("=", " ").split(" "))
    return dict(zip(items, items))


def num(fields, key, default=0):
    try:
        return int(fields.get(key, default))
    except ValueError:
        return default


class Game:
    """The running game, with the pad (and keys) held as the bot says.

    `header` is the script's first comment; `env` adds variables for the
    game (a minigame entry, say); `first` are events sent with frame 1;
    `shots` is a QUELT_SCREENSHOT_FRAMES list, written into `out`."""

    def __init__(self, out, max_frames, header, env=None, first=(), shots=None):
        self.out = out
        self.frame = 0
        self.held = {}  # what the bot holds for the next frame
        self.sent = {}  # what the game holds
        self.pending = list(first)
        self.script = open(os.path.join(out, "script.txt"), "w")
        self.script.write(f"# {header}, replayable as it stands\n")
        tmp = tempfile.mkdtemp(prefix="quelt_bot_")
        self.input_path = os.path.join(tmp, "input")
        self.trace_path = os.path.join(tmp, "trace")
        os.mkfifo(self.input_path)
        os.mkfifo(self.trace_path)
        game = os.environ["QUELT_GAME"]
        full = dict(os.environ)
        full.update({
            "QUELT_HEADLESS": "1",
            "QUELT_INPUT": self.input_path,
            "QUELT_INPUT_LOCKSTEP": "1",
            "QUELT_TRACE": self.trace_path,
            "QUELT_TRACE_OBJECTS": "1",
            "QUELT_FRAMES": str(max_frames),
            # Only screenshot frames are drawn: the trace is the same.
            "QUELT_SKIP_DRAW": full.get("QUELT_SKIP_DRAW", "1"),
            "ALSOFT_DRIVERS": full.get("ALSOFT_DRIVERS", "null"),
        })
        full.update(env or {})
        if shots:
            full["QUELT_SCREENSHOT"] = out
            full["QUELT_SCREENSHOT_FRAMES"] = shots
        # Opened read-write, neither end waits for the other.
        self.input = os.open(self.input_path, os.O_RDWR)
        self.trace_fd = os.open(self.trace_path, os.O_RDWR)
        self.proc = subprocess.Popen([game], cwd=os.path.dirname(game), env=full)
        self.buffer = b""
        self.poll = select.poll()
        self.poll.register(self.trace_fd, select.POLLIN)
        self.trace_log = open(os.path.join(out, "trace.txt"), "w")

    def press(self, control, value=1):
        """Holds (or, with 0, releases) a pad control, or a "key:NN" key,
        from the next frame on."""
        self.held[control] = value

    def release_all(self):
        for control in list(self.held):
            self.press(control, 0)

    def read_line(self):
        buffer = self.buffer
        end = buffer.find(b"\n")
        while end < 0:
            # A frame's line usually comes in one read; the wait is the game's frame.
            waited = 0
            while not self.poll.poll(1000):
                waited += 1
                if self.proc.poll() is not None:
                    raise RuntimeError(f"the game ended after frame {self.frame} (status {self.proc.returncode})")
                if waited >= 60:
                    raise RuntimeError(f"no trace line after frame {self.frame}")
            chunk = os.read(self.trace_fd, 1 << 20)
            if not chunk:
                raise RuntimeError("the game ended")
            end = len(buffer) + chunk.find(b"\n") if b"\n" in chunk else -1
            buffer += chunk
        self.buffer = buffer[end + 1:]
        return buffer[:end].decode()

    def step(self):
        """Runs one frame with the held input; returns the frame's trace."""
        n = self.frame + 1
        text = ""
        if self.pending:
            text = "".join(line + "\n" for line in self.pending)
            self.pending = []
        sent = self.sent
        for control, value in self.held.items():
            if sent.get(control, 0) != value:
                sent[control] = value
                device = "" if ":" in control else "pad0:"
                text += f"{n} {device}{control} {value}\n"
        if text:
            self.script.write(text)
        os.write(self.input, (text + f"{n} sync\n").encode())
        self.frame = n
        line = self.read_line()
        self.trace_log.write(line)
        self.trace_log.write("\n")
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
