"""Drives the real picker under an X server the way a user does: real input through
xdotool, results read from the clipboard (xclip) and the screen's pixels (import).

Every wait polls for a condition with a generous bound; nothing sleeps blindly.
"""

import os
import re
import subprocess
import tempfile
import time

TIMEOUT = 20.0  # seconds for any condition to come true


def run(*args, check=True):
    """Runs a command given as an argument list and returns its standard output."""
    result = subprocess.run(args, capture_output=True, text=True, check=False)
    if check and result.returncode != 0:
        raise RuntimeError(f"{args} failed: {result.stderr.strip()}")
    return result.stdout


def wait_for(condition, what, timeout=TIMEOUT):
    """Polls `condition` until it returns a true value, and returns that value."""
    deadline = time.monotonic() + timeout
    last = None
    while time.monotonic() < deadline:
        try:
            last = condition()
        except RuntimeError:
            last = None
        if last:
            return last
        time.sleep(0.02)
    raise AssertionError(f"timed out waiting for {what} (last: {last!r})")


def xdo(*args):
    return run("xdotool", *[str(a) for a in args])


def window_geometry(wid):
    """Absolute position and size of a window's client area: (x, y, width, height)."""
    info = run("xwininfo", "-id", str(wid))
    value = lambda key: int(re.search(key + r":\s+(-?\d+)", info).group(1))
    return (value("Absolute upper-left X"), value("Absolute upper-left Y"), value("Width"),
            value("Height"))


def pointer():
    out = xdo("getmouselocation", "--shell")
    fields = dict(line.split("=", 1) for line in out.split())
    return int(fields["X"]), int(fields["Y"])


def clipboard():
    return run("xclip", "-o", "-selection", "clipboard", check=False)


def pixel(x, y):
    """The colour of one screen pixel as (r, g, b)."""
    out = run("import", "-window", "root", "-crop", f"1x1+{x}+{y}", "-depth", "8", "txt:-")
    match = re.search(r"\((\d+),(\d+),(\d+)", out.splitlines()[-1])
    return tuple(int(v) for v in match.groups())


class Picker:
    """The running program and its main window."""

    # Client-area positions of the controls a user reaches.
    FIELDS = {"H": (99, 33), "S": (147, 33), "V": (195, 33), "R": (99, 65), "G": (147, 65),
              "B": (195, 65), "WORD": (176, 97)}
    PALLET = (20, 96)
    SWATCH = (36, 52)
    FIELD_ORIGIN = (2, 114)   # top-left pixel of the hue-saturation field
    BAR_ORIGIN = (194, 114)   # top-left pixel of the value bar
    GRID_ORIGIN = (2, 220)    # top-left pixel of the palette's cells

    def __init__(self, env=None):
        binary = os.environ["PICKER_BIN"]
        self.process = subprocess.Popen([binary], env=env)
        self.wid = wait_for(self._find_window, "the main window")
        wait_for(lambda: "IsViewable" in run("xwininfo", "-id", self.wid), "the window mapped")
        self.activate()

    def _find_window(self):
        out = run("xdotool", "search", "--pid", str(self.process.pid), "--name", " - MainForm$",
                  check=False)
        return out.split()[0] if out.split() else None

    def activate(self):
        xdo("windowactivate", "--sync", self.wid)

    def geometry(self):
        return window_geometry(self.wid)

    def screen_point(self, client_x, client_y):
        x, y, _, _ = self.geometry()
        return x + client_x, y + client_y

    def move_to(self, client_x, client_y):
        xdo("mousemove", "--sync", *self.screen_point(client_x, client_y))

    def click(self, client_x, client_y, button=1):
        self.move_to(client_x, client_y)
        xdo("click", button)

    def show_palette(self):
        if self.geometry()[3] < 200:
            self.click(*self.PALLET)
            wait_for(lambda: self.geometry()[3] == 258, "the full window")

    def field_text(self, name):
        """Reads a field as a user does: select its text, copy it, read the clipboard."""
        marker = f"<unread {time.monotonic()}>"
        subprocess.run(["xclip", "-i", "-selection", "clipboard"], input=marker, text=True,
                       check=True)
        self.click(*self.FIELDS[name])
        xdo("key", "ctrl+a", "ctrl+c")
        return wait_for(lambda: (lambda t: t if t != marker else None)(clipboard()),
                        f"the text of {name} on the clipboard")

    def field_texts(self):
        return [self.field_text(name) for name in ("H", "S", "V", "R", "G", "B", "WORD")]

    def wait_field(self, name, expected):
        return wait_for(lambda: self.field_text(name) == expected, f"{name} == {expected}")

    def alive(self):
        return self.process.poll() is None

    def close(self):
        if self.alive():
            self.process.terminate()
            try:
                self.process.wait(timeout=TIMEOUT)
            except subprocess.TimeoutExpired:
                self.process.kill()
