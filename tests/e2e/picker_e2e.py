"""The helpers every end-to-end driver shares (the X drivers and the Wayland one).

Drives the real picker under an X server the way a user does: real input through
xdotool, results read from the clipboard (xclip) and the screen's pixels (xwd).

Every wait polls for a condition with a generous bound; nothing sleeps blindly.

Importing this module does nothing but define things: a driver calls set_up_environment()
before its first case.

The program's standard error goes to a file; when the program ends (or is ended by the
test) the file is searched for sanitizer reports, and a report or an unexpected death
fails the test. The file is removed after a clean run and kept after a failed one, whose
report names it (in the temporary folder, picker-stderr-*.log).
"""

import contextlib
import os
import re
import shutil
import signal
import struct
import subprocess
import sys
import tempfile
import time
import traceback
import warnings

TIMEOUT = float(os.environ.get("PICKER_E2E_TIMEOUT", "20"))  # seconds for any condition

# What AddressSanitizer, LeakSanitizer and UndefinedBehaviorSanitizer print when they
# find something.
SANITIZER_MARKS = ("ERROR: AddressSanitizer", "ERROR: LeakSanitizer", "runtime error:",
                   "SUMMARY: AddressSanitizer", "SUMMARY: UndefinedBehaviorSanitizer",
                   "AddressSanitizer:DEADLYSIGNAL")


# The test environments: a colour scheme of qt6ct's (PICKER_E2E_SCHEME, for instance
# "darker") set up in a private XDG_CONFIG_HOME for every program the test starts, and the
# decimal point the locale of the environment must have (PICKER_E2E_DECIMAL_POINT), so
# that a locale that is not installed fails instead of falling back to C unseen.
QT6CT_SCHEMES = "/usr/share/qt6ct/colors"


_environment_set_up = False

# Window managers whose compositor draws the whole screen: a background of its own over the
# root window's, and a window only some 0.2 s after its map, fading in.
COMPOSITING_WMS = {"mutter", "gnome-shell"}
# The toolkit's own window colour, where no scheme is set.
DEFAULT_WINDOW_COLOUR = (239, 239, 239)


def set_up_environment():
    """Puts the test environment the variables ask for into effect for this process and
    every program it starts; fails when the scheme or the locale is missing."""
    global _environment_set_up
    if _environment_set_up:
        return
    scheme = os.environ.get("PICKER_E2E_SCHEME")
    if scheme:
        scheme_file = os.path.join(QT6CT_SCHEMES, scheme + ".conf")
        if not os.path.exists(scheme_file):
            raise RuntimeError(f"no qt6ct colour scheme {scheme_file}: is qt6ct installed?")
        config = tempfile.mkdtemp(prefix="picker-scheme-")
        os.makedirs(os.path.join(config, "qt6ct"))
        with open(os.path.join(config, "qt6ct", "qt6ct.conf"), "w", encoding="utf-8") as f:
            f.write(f"[Appearance]\ncolor_scheme_path={scheme_file}\ncustom_palette=true\n"
                    "style=Fusion\n")
        os.environ["XDG_CONFIG_HOME"] = config
        os.environ["QT_QPA_PLATFORMTHEME"] = "qt6ct"
    decimal_point = os.environ.get("PICKER_E2E_DECIMAL_POINT")
    if decimal_point:
        import locale
        try:
            locale.setlocale(locale.LC_NUMERIC, "")
        except locale.Error as e:
            raise RuntimeError(f"the locale of the environment is not installed: {e}") from e
        if locale.localeconv()["decimal_point"] != decimal_point:
            raise RuntimeError(f"the locale's decimal point is not {decimal_point!r}")
        locale.setlocale(locale.LC_NUMERIC, "C")
    _environment_set_up = True


def scheme_window_colour():
    """The window colour of the qt6ct scheme in use, as (r, g, b), or None without one."""
    scheme = os.environ.get("PICKER_E2E_SCHEME")
    if not scheme:
        return None
    with open(os.path.join(QT6CT_SCHEMES, scheme + ".conf"), encoding="utf-8") as f:
        for line in f:
            if line.startswith("active_colors="):
                # qt6ct's order of roles: WindowText, Button, Light, Midlight, Dark, Mid,
                # Text, BrightText, ButtonText, Base, Window, ...
                argb = line.split("=", 1)[1].split(",")[10].strip().lstrip("#")
                return tuple(int(argb[i:i + 2], 16) for i in (2, 4, 6))
    raise RuntimeError(f"no active colours in the scheme {scheme}")


# The two oracles below are written apart from the program on purpose: a test that shared
# the program's code would agree with its mistakes.


def contrast_ratio(a, b):
    """The WCAG contrast ratio of two (r, g, b) colours, 1 to 21."""

    def luminance(rgb):
        linear = [c / 255 / 12.92 if c / 255 <= 0.04045 else ((c / 255 + 0.055) / 1.055) ** 2.4
                  for c in rgb]
        return 0.2126 * linear[0] + 0.7152 * linear[1] + 0.0722 * linear[2]

    la, lb = sorted((luminance(a), luminance(b)), reverse=True)
    return (la + 0.05) / (lb + 0.05)


class ProgramDied(AssertionError):
    """The program ended while a test still needed it."""


def hsv_to_rgb(h, s, v):
    """The picker's conversion (hexcone, channels truncated), for expected pixel values."""
    if h == 360:
        h = 0
    if s == 0:
        return (int(v * 255),) * 3
    h /= 60
    f = h - int(h)
    p, q, t = (1 - s) * v, (1 - s * f) * v, (1 - (1 - f) * s) * v
    rgb = ((v, t, p), (q, v, p), (p, v, t), (p, q, v), (t, p, v), (v, p, q))[int(h)]
    return tuple(int(c * 255) for c in rgb)


def word(r, g, b):
    """The decimal field's (WORD's) text for a colour."""
    return str(r + 256 * g + 65536 * b)


def run(*args, check=True, env=None):
    """Runs a command given as an argument list and returns its standard output."""
    result = subprocess.run([str(a) for a in args], capture_output=True, text=True, check=False,
                            env=env)
    if check and result.returncode != 0:
        raise RuntimeError(f"{args} failed: {result.stderr.strip()}")
    return result.stdout


@contextlib.contextmanager
def half_screen_monitors(*names):
    """Within the block, the X screen's left half is monitor `names[0]` and, where a
    second name is given, the right half is monitor `names[1]`; the rest has none."""
    for name, x in zip(names, (0, 512)):
        run("xrandr", "--setmonitor", name, f"512/135x768/203+{x}+0",
            "screen" if x == 0 else "none")
    try:
        yield
    finally:
        for name in reversed(names):
            run("xrandr", "--delmonitor", name, check=False)


def wait_for(condition, what, timeout=TIMEOUT):
    """Polls `condition` until it returns a true value, and returns that value. A command
    that fails (RuntimeError) counts as "not yet"; any other exception ends the wait."""
    deadline = time.monotonic() + timeout
    last = None
    while time.monotonic() < deadline:
        try:
            last = condition()
        except RuntimeError as e:
            last = e
            continue
        if last:
            return last
        time.sleep(0.02)
    raise AssertionError(f"timed out waiting for {what} (last: {last!r})")


def exit_description(code):
    """How a process ended, from its return code: "status 3" or "signal SIGSEGV"."""
    if code is not None and code < 0:
        try:
            return f"signal {signal.Signals(-code).name}"
        except ValueError:
            return f"signal {-code}"
    return f"status {code}"


def xdo(*args):
    return run("xdotool", *args)


def window_geometry(wid):
    """Absolute position and size of a window's client area: (x, y, width, height)."""
    info = run("xwininfo", "-id", wid)
    value = lambda key: int(re.search(key + r":\s+(-?\d+)", info).group(1))
    return (value("Absolute upper-left X"), value("Absolute upper-left Y"), value("Width"),
            value("Height"))


def window_viewable(wid):
    return "IsViewable" in run("xwininfo", "-id", wid, check=False)


def window_name(wid):
    return run("xdotool", "getwindowname", wid).rstrip("\n")


def managed_windows():
    """The window manager's client windows (_NET_CLIENT_LIST), or None without one."""
    out = run("xprop", "-root", "-notype", "_NET_CLIENT_LIST", check=False)
    if "#" not in out:
        return None
    return {int(v.strip(), 16) for v in out.split("#", 1)[1].split(",") if v.strip()}


def pointer():
    out = xdo("getmouselocation", "--shell")
    fields = dict(line.split("=", 1) for line in out.split())
    return int(fields["X"]), int(fields["Y"])


def move_pointer(point, wait=wait_for):
    """Moves the pointer to screen `point` and waits (with `wait`, wait_for's signature)
    until it is there. No --sync on the move: it waits for the pointer to move, forever
    when it is there already. The move is repeated at each try: one sent before the program
    lifted a confinement (a press's, say) stays held."""
    point = tuple(point)

    def arrived():
        xdo("mousemove", *point)
        return pointer() == point

    wait(arrived, f"the pointer at {point}")


def keyboard_holder():
    """The window that holds the X input focus, as a number: the client window holding
    it (xdotool's lookup), or None when no window does."""
    try:
        return int(run("xdotool", "getwindowfocus").strip())
    except (RuntimeError, ValueError):
        return None


def pointer_moves_freely():
    """Moves the pointer to a far corner and tells whether it got there. Moving again
    at each try matters: a move sent before the program lifted a confinement stays held."""
    xdo("mousemove", 3, 4)
    return pointer() == (3, 4)


def clipboard():
    return run("xclip", "-o", "-selection", "clipboard", check=False)


# The accessibility bus's launcher, as at-spi2-core installs it.
BUS_LAUNCHER = "/usr/libexec/at-spi-bus-launcher"


def start_accessibility_bus():
    """Starts the accessibility bus and waits until the session bus knows it."""
    launcher = subprocess.Popen([BUS_LAUNCHER, "--launch-immediately", "--a11y=1"],
                                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

    def owned():
        out = run("dbus-send", "--session", "--print-reply", "--dest=org.freedesktop.DBus",
                      "/org/freedesktop/DBus", "org.freedesktop.DBus.NameHasOwner",
                      "string:org.a11y.Bus", check=False)
        return "boolean true" in out

    wait_for(owned, "the accessibility bus")
    return launcher


def set_clipboard(text):
    """Makes xclip the owner of the clipboard, holding `text`, and waits until it is: xclip
    returns before its background process has surely taken the selection, and a late
    take would overwrite what the program copies next."""
    subprocess.run(["xclip", "-i", "-selection", "clipboard"], input=text, text=True, check=True,
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    wait_for(lambda: clipboard() == text, f"the clipboard holding {text!r}")


# The colour names the copy menu shows for the colours that have one.
COLOR_NAMES = {0x000000: "clBlack", 0x000080: "clMaroon", 0x008000: "clGreen",
               0x008080: "clOlive", 0x800000: "clNavy", 0x800080: "clPurple",
               0x808000: "clTeal", 0x808080: "clGray", 0xC0C0C0: "clSilver",
               0x0000FF: "clRed", 0x00FF00: "clLime", 0x00FFFF: "clYellow",
               0xFF0000: "clBlue", 0xFF00FF: "clFuchsia", 0xFFFF00: "clAqua",
               0xFFFFFF: "clWhite", 0xC0DCC0: "clMoneyGreen", 0xF0CAA6: "clSkyBlue",
               0xF0FBFF: "clCream", 0xA4A0A0: "clMedGray"}


def menu_texts(value):
    """The six captions of the copy menu for a colour value, written out independently."""
    r, g, b = value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF
    name = COLOR_NAMES.get(value, f"${value:08X}")
    return [f"R={r:03d},G={g:03d},B={b:03d}", f"COLOR={name}", f"RGB({r:3d},{g:3d},{b:3d});",
            f"TColor({value});", f"(TColor){value};", f"#{r:02X}{g:02X}{b:02X};"]


def _xwd_dump(source):
    """xwd's dump of `source` (its arguments), or None when it should be taken again. xwd
    looks at every window on the screen first (for their visuals) and ends with status 1
    on an X error (BadWindow) when one of them goes away meanwhile: a menu just closed, say.
    Any other failure is raised."""
    result = subprocess.run(["xwd", "-silent", *source], capture_output=True)
    if result.returncode == 0:
        return result.stdout
    if b"BadWindow" in result.stderr and b"X_GetWindowAttributes" in result.stderr:
        return None
    raise subprocess.CalledProcessError(result.returncode, ["xwd", "-silent", *source],
                                        result.stdout, result.stderr)


class Screenshot:
    """The whole screen, or one window's area as the screen shows it, at one moment, read
    with xwd; pixel(x, y) gives (r, g, b) in that area's coordinates."""

    def __init__(self, window=None):
        source = ["-id", str(window)] if window else ["-root"]
        data = wait_for(lambda: _xwd_dump(source), "a dump of the screen by xwd")
        header = struct.unpack(">25I", data[:100])
        header_size, _, _, depth, width, height = header[:6]
        byte_order, bits_per_pixel, bytes_per_line = header[7], header[11], header[12]
        masks = header[14:17]
        ncolors = header[19]
        # 32 bits: a window with an alpha channel (the loupe), read for its colours.
        if depth not in (24, 32) or bits_per_pixel not in (24, 32):
            raise RuntimeError(f"unexpected screen format: {depth} bits in {bits_per_pixel}")
        self.width, self.height = width, height
        self._line = bytes_per_line
        self._size = bits_per_pixel // 8
        self._data = data[header_size + 12 * ncolors:]
        self._order = "little" if byte_order == 0 else "big"
        self._shifts = [(m, (m & -m).bit_length() - 1) for m in masks]

    def pixel(self, x, y):
        start = y * self._line + self._size * x
        value = int.from_bytes(self._data[start:start + self._size], self._order)
        return tuple((value & mask) >> shift for mask, shift in self._shifts)


class ScreenArea:
    """A rectangle of the screen exactly as the display shows it (ImageMagick's import
    reads the root window in one request): under a compositor, xwd reads each window of
    another visual from the window itself, so it shows a window before the compositor
    does. pixel(x, y) gives (r, g, b) in screen coordinates."""

    def __init__(self, x, y, width, height):
        data = run_bytes("import", "-window", "root", "-crop", f"{width}x{height}+{x}+{y}",
                         "-depth", "8", "ppm:-")
        magic, across, down, maxval, pixels = data.split(maxsplit=4)
        if (magic, across, down, maxval) != (b"P6", b"%d" % width, b"%d" % height, b"255"):
            raise RuntimeError(f"unexpected picture from import: {data[:20]!r}")
        self.left, self.top, self.width, self._pixels = x, y, width, pixels

    def pixel(self, x, y):
        start = 3 * ((y - self.top) * self.width + x - self.left)
        return tuple(self._pixels[start:start + 3])


def run_bytes(*args):
    return subprocess.run(args, check=True, capture_output=True).stdout


def pixel(x, y):
    """The colour of one screen pixel as (r, g, b)."""
    return Screenshot().pixel(x, y)


class ImageWindow:
    """Another program's window (ImageMagick's viewer) showing an image of known pixels
    unscaled: `rgb(x, y)` is the colour of pixel (x, y) of an image of `size`, asked at
    `place` under the title `title`.

    Use as a context manager: entering waits until a window of that title and size shows
    the image's pixels at `probes` (image points; its corners and middle without them),
    leaving closes the viewer. `origin` is then the screen's device pixel showing the
    image's corner."""

    def __init__(self, title, size, place, rgb, probes=None):
        self.title, self.size, self.place, self.rgb = title, size, place, rgb
        width, height = size
        self.probes = probes or ((0, 0), (width - 1, 0), (0, height - 1),
                                 (width - 1, height - 1), (width // 2, height // 2))
        self.origin = None

    def __enter__(self):
        width, height = self.size
        self._folder = tempfile.mkdtemp(prefix="picker-image-")
        path = os.path.join(self._folder, "image.ppm")
        with open(path, "wb") as f:
            f.write(b"P6 %d %d 255\n" % (width, height))
            f.write(bytes(c for y in range(height) for x in range(width) for c in self.rgb(x, y)))
        self.process = subprocess.Popen(
            ["display", "-geometry", "+%d+%d" % self.place, "-title", self.title, path],
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

        def shown():
            for wid in run("xdotool", "search", "--onlyvisible", "--name",
                           "^" + re.escape(self.title) + "$", check=False).split():
                x, y, w, h = window_geometry(wid)
                if (w, h) != self.size:
                    continue
                shot = Screenshot()
                if all(shot.pixel(x + px, y + py) == tuple(self.rgb(px, py))
                       for px, py in self.probes):
                    return (x, y)
            return None

        try:
            self.origin = wait_for(shown, f"the window {self.title!r} drawn")
        except BaseException:
            self.__exit__()
            raise
        return self

    def point(self, px, py):
        """The screen's device pixel showing image pixel (px, py)."""
        return self.origin[0] + px, self.origin[1] + py

    def rgb_at(self, screen_point):
        """The colour the image shows at a screen point inside it."""
        return tuple(self.rgb(screen_point[0] - self.origin[0], screen_point[1] - self.origin[1]))

    def __exit__(self, *exc):
        self.process.terminate()
        self.process.wait()
        shutil.rmtree(self._folder, ignore_errors=True)
        return False


class StartedElsewhere:
    """What a driver needs of a process it did not start (the session bus started it): it
    is not the driver's child, so its exit status is not known (poll() gives 0 once it has
    gone; a crash shows only through its standard error)."""

    def __init__(self, pid):
        self.pid = pid
        self.returncode = None

    def poll(self):
        if self.returncode is None:
            try:
                with open(f"/proc/{self.pid}/stat", encoding="utf-8") as f:
                    gone = f.read().rsplit(")", 1)[1].split()[0] == "Z"
            except FileNotFoundError:
                gone = True
            if gone:
                self.returncode = 0
        return self.returncode

    def terminate(self):
        os.kill(self.pid, signal.SIGTERM)

    def kill(self):
        os.kill(self.pid, signal.SIGKILL)

    def wait(self, timeout=None):
        wait_for(lambda: self.poll() is not None, "the program to end", timeout or TIMEOUT)
        return self.returncode


class Picker:
    """The running program and its main window.

    Use as a context manager: leaving the block ends the program (Esc, else SIGTERM) and
    fails when it died on its own or printed a sanitizer report.
    """

    # Client-area positions of the controls a user reaches.
    FIELDS = {"H": (99, 33), "S": (147, 33), "V": (195, 33), "R": (99, 65), "G": (147, 65),
              "B": (195, 65), "WORD": (176, 97)}
    FIELD_ORDER = ("H", "S", "V", "R", "G", "B", "WORD")
    LABEL = (110, 7)          # the address at the top: opens the About window
    BACKGROUND = (2, 2)       # the window's own background, left of the address
    PALLET = (20, 96)
    SWATCH = (36, 52)
    SWATCH_SAMPLE = (14, 30)  # a swatch pixel clear of its bevel and caption
    FIELD_ORIGIN = (2, 114)   # top-left pixel of the hue-saturation field
    BAR_ORIGIN = (194, 114)   # top-left pixel of the value bar
    GRID_ORIGIN = (2, 220)    # top-left pixel of the palette's cells
    CELL = 6
    COMPACT_HEIGHT = 106
    FULL_HEIGHT = 258

    def __init__(self, env=None, binary=None, cwd=None, args=()):
        if not _environment_set_up:
            raise RuntimeError("the driver has not called set_up_environment()")
        self.binary = binary or os.environ["PICKER_BIN"]
        self._stderr = tempfile.NamedTemporaryFile(prefix="picker-stderr-", suffix=".log",
                                                   delete=False)
        self.process = subprocess.Popen([self.binary, *args], env=env, cwd=cwd,
                                        stdout=subprocess.DEVNULL, stderr=self._stderr)
        self._ended_by_test = False
        self._checked = False
        try:
            self.wid = self.wait(self._find_window, "the main window")
            self.wait(lambda: window_viewable(self.wid), "the window mapped")
            self.activate()
            if os.environ.get("PICKER_WM") in COMPOSITING_WMS:
                background = scheme_window_colour() or DEFAULT_WINDOW_COLOUR
                self.wait(lambda: self._shown_as_drawn(background),
                          "the screen showing the window as it draws it")
            scheme_window = scheme_window_colour()
            if scheme_window and (env is None or env.get("XDG_CONFIG_HOME") ==
                                  os.environ.get("XDG_CONFIG_HOME")):
                # The scheme is in effect: the window's background beside the address is
                # the scheme's window colour.
                self.wait(lambda: Screenshot(window=self.wid).pixel(*self.BACKGROUND) ==
                          scheme_window, f"the window in the scheme's colour {scheme_window}")
        except BaseException:
            if self.alive():
                self.process.kill()
                self.process.wait()
            self._end_log(failed=True)
            raise

    def _shown_as_drawn(self, background):
        """Whether the window has painted its `background` and the screen shows its corners
        and background as the window itself holds them: a compositor shows a window only
        once its map has faded in, and before its first paint the window holds whatever
        lay below it."""
        _, _, width, height = self.geometry()
        points = ((0, 0), (width - 1, 0), (0, height - 1), (width - 1, height - 1),
                  self.BACKGROUND)
        drawn = Screenshot(window=self.wid)
        if drawn.pixel(*self.BACKGROUND) != background:
            return False
        x, y = self.geometry()[:2]
        shown = ScreenArea(x, y, width, height)
        return all(shown.pixel(x + px, y + py) == drawn.pixel(px, py) for px, py in points)

    # --- life and death -----------------------------------------------------------

    def __enter__(self):
        return self

    def __exit__(self, kind, value, tb):
        if kind is None:
            self.close()
            try:
                self.check_clean()
            except BaseException:
                self._end_log(failed=True)
                raise
            self._end_log(failed=False)
        else:
            try:
                self.close()
            except Exception:  # the test's own failure matters more
                pass
            if not issubclass(kind, ProgramDied):  # that one carries the tail already
                sys.stderr.write(self.stderr_tail())
            self._end_log(failed=True)
        return False

    def _end_log(self, failed):
        """Keeps the program's standard error after a failed run, and says where; removes
        it after a clean one."""
        self._stderr.close()
        if failed:
            sys.stderr.write(f"the program's standard error is kept in {self._stderr.name}\n")
        else:
            os.unlink(self._stderr.name)

    def alive(self):
        return self.process.poll() is None

    def stderr_text(self):
        if not self._stderr.closed:
            self._stderr.flush()
        with open(self._stderr.name, encoding="utf-8", errors="replace") as f:
            return f.read()

    def stderr_tail(self, lines=40):
        text = self.stderr_text().splitlines()
        if not text:
            return ""
        return "--- the program's standard error (last lines) ---\n" + "\n".join(
            text[-lines:]) + "\n"

    def sanitizer_report(self):
        text = self.stderr_text()
        return next((mark for mark in SANITIZER_MARKS if mark in text), None)

    def _check_alive(self):
        if not self.alive():
            raise ProgramDied(f"the program ended ({exit_description(self.process.returncode)})\n" +
                              self.stderr_tail())

    def wait(self, condition, what, timeout=TIMEOUT):
        """wait_for that fails at once when the program has died."""

        def checked():
            self._check_alive()
            return condition()

        return wait_for(checked, what, timeout)

    def wait_exit(self, what="the program to end", timeout=TIMEOUT):
        wait_for(lambda: not self.alive(), what, timeout)
        return self.process.returncode

    def close(self):
        """Ends the program as a user does (Esc in the main window), else terminates it."""
        for _ in range(3):
            if not self.alive():
                break
            try:
                self.activate()
                xdo("key", "Escape")
                wait_for(lambda: not self.alive(), "the program to end on Esc", timeout=5)
            except (AssertionError, RuntimeError):
                pass
        if self.alive():
            self._ended_by_test = True
            self.process.terminate()
            try:
                self.process.wait(timeout=TIMEOUT)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()

    def check_clean(self):
        """Fails on a sanitizer report, on an exit other than a normal one, and when the
        program had to be terminated because Esc did not end it."""
        self._checked = True
        report = self.sanitizer_report()
        if report:
            raise AssertionError(f"sanitizer report ({report}):\n{self.stderr_text()}")
        if self._ended_by_test:
            raise AssertionError("the program did not end on Esc and was terminated\n" +
                                 self.stderr_tail())
        code = self.process.poll()
        if code is None:
            return
        if code != 0:
            raise AssertionError(f"the program ended with {exit_description(code)}\n" +
                                 self.stderr_tail())

    # --- windows ----------------------------------------------------------------

    def _find_window(self):
        return self.find_window(" - MainForm$")

    def find_window(self, name_pattern, visible=True):
        """The program's top-level window whose name matches `name_pattern` (a regular
        expression).

        xdotool's own name match also lets through unnamed child windows listed after a
        matching one, so only the window manager's clients are taken and each one's name
        is checked again here."""
        # --all: the process and the name (xdotool takes either by default).
        args = ["search", "--all"] + (["--onlyvisible"] if visible else []) + [
            "--pid", str(self.process.pid), "--name", name_pattern]
        found = run("xdotool", *args, check=False).split()
        clients = managed_windows()
        for wid in found:
            if clients is not None and int(wid) not in clients:
                continue
            if re.search(name_pattern, run("xdotool", "getwindowname", wid, check=False)):
                return wid
        return None

    def windows(self):
        """The program's visible top-level windows (xdotool finds them by process id)."""
        return set(run("xdotool", "search", "--onlyvisible", "--pid", str(self.process.pid),
                       check=False).split())

    def caption(self):
        return window_name(self.wid)

    def activate(self):
        xdo("windowactivate", "--sync", self.wid)

    def geometry(self):
        return window_geometry(self.wid)

    def screen_point(self, client_x, client_y):
        x, y, _, _ = self.geometry()
        return x + client_x, y + client_y

    # --- input ------------------------------------------------------------------

    # The server handles XTest input in order, so a click after the move lands where it
    # should.
    def move_to(self, client_x, client_y):
        move_pointer(self.screen_point(client_x, client_y), wait=self.wait)

    def click(self, client_x, client_y, button=1):
        """Clicks at a client point and returns once the click has reached the program, so
        that no key sent afterwards can overtake it."""
        # xdotool's own "click" waits about 100 ms; a press and a release do the same.
        point = self.screen_point(client_x, client_y)
        move_pointer(point, wait=self.wait)
        xdo("mousedown", button, "mouseup", button)
        self._click_delivered(point)

    def _click_delivered(self, point):
        """Waits until a click at `point` has been handed on to the program. A window
        manager that focuses on click holds the pointer's events from the press until it
        has handled it, while keys pass (under load they have reached the program before
        the click). A move sent after the click shows in the pointer's position only once
        the press and the release have gone on to the program: a move of one pixel that
        shows, and the move back, are the barrier."""
        x, y = point
        nudged = (x - 1 if x > 0 else x + 1, y)
        move_pointer(nudged, wait=self.wait)
        move_pointer(point, wait=self.wait)

    def keys(self, *names):
        xdo("key", "--delay", "10", *names)

    def type_text(self, text):
        xdo("type", "--delay", "15", "--", text)

    def show_palette(self):
        if self.geometry()[3] < self.FULL_HEIGHT:
            self.click(*self.PALLET)
            self.wait(lambda: self.geometry()[3] == self.FULL_HEIGHT, "the full window")

    def cell_point(self, col, row):
        """Client point at the centre of a palette cell."""
        return (self.GRID_ORIGIN[0] + self.CELL * col + self.CELL // 2,
                self.GRID_ORIGIN[1] + self.CELL * row + self.CELL // 2)

    # --- fields -----------------------------------------------------------------

    def focus_field(self, name):
        self.click(*self.FIELDS[name])

    def type_into(self, name, text):
        """Selects the field's whole text and types over it, one key at a time."""
        self.focus_field(name)
        self.keys("ctrl+a")
        self.type_text(text)

    def paste_into(self, name, text):
        set_clipboard(text)
        self.focus_field(name)
        self.keys("ctrl+a", "ctrl+v")

    def field_text(self, name):
        """Reads a field as a user does: select its text, copy it, read the clipboard."""
        marker = f"<unread {time.monotonic()}>"
        set_clipboard(marker)
        self.focus_field(name)
        self.keys("ctrl+a", "ctrl+c")
        return self.wait(lambda: (lambda t: t if t != marker else None)(clipboard()),
                         f"the text of {name} on the clipboard")

    def field_texts(self):
        return [self.field_text(name) for name in self.FIELD_ORDER]

    def fields(self):
        return dict(zip(self.FIELD_ORDER, self.field_texts()))

    def wait_field(self, name, expected):
        return self.wait(lambda: self.field_text(name) == expected, f"{name} == {expected}")

    def wait_fields(self, expected):
        """Waits until every named field holds its text; `expected` maps names to texts or
        is a list of all seven in field order."""
        if isinstance(expected, (list, tuple)):
            expected = dict(zip(self.FIELD_ORDER, expected))
        last = {}

        def matches():
            last.clear()
            last.update({name: self.field_text(name) for name in expected})
            return last == expected

        try:
            self.wait(matches, f"fields {expected}")
        except ProgramDied:
            raise
        except AssertionError as e:
            raise AssertionError(f"fields {last} != {expected}") from e

    # --- pixels -----------------------------------------------------------------

    def client_pixel(self, client_x, client_y, shot=None):
        shot = shot or Screenshot()
        return shot.pixel(*self.screen_point(client_x, client_y))

    def swatch_colour(self, shot=None):
        if shot:
            return self.client_pixel(*self.SWATCH_SAMPLE, shot=shot)
        return Screenshot(window=self.wid).pixel(*self.SWATCH_SAMPLE)

    def wait_swatch(self, rgb):
        return self.wait(lambda: self.swatch_colour() == tuple(rgb), f"the swatch in {rgb}")

    # --- the About window -------------------------------------------------------

    def open_about(self, at=None):
        self.click(*(at or self.LABEL))
        return self.wait(lambda: self.find_window(" - InfoForm$"), "the About window")

    # How often a window that should hold the keyboard is asked for again, and how long a
    # key the About window holds may take to close it before it is sent again.
    ACTIVATION_INTERVAL = 0.5
    KEY_AGAIN_AFTER = 3.0

    def close_about(self, key="Escape"):
        """Closes the About window with `key` and waits until it is gone.

        A key reaches the window that holds the X input focus when xdotool sends it, and is
        lost when that is not the About window (the window manager has not focused it yet,
        or has handed the focus elsewhere since). So the key goes only while the About
        window is shown and holds the focus; while it is shown without the focus it is
        activated again, and the key sent again once it holds it. A key sent twice reaches
        nothing else: a second one sent while the first is being handled goes to the About
        window too, which the program drops once the window is gone."""
        about = self.find_window(" - InfoForm$")
        if about is None:
            raise AssertionError("no About window to close")
        state = {"sent": None, "asked": None, "focus": None}

        def closed():
            if self.find_window(" - InfoForm$", visible=False) is None:
                return True
            if not window_viewable(about):
                return False  # closing
            now = time.monotonic()
            state["focus"] = keyboard_holder()
            if state["focus"] != int(about):
                state["sent"] = None
                if state["asked"] is None or now - state["asked"] >= self.ACTIVATION_INTERVAL:
                    xdo("windowactivate", about)
                    state["asked"] = now
            elif state["sent"] is None or now - state["sent"] >= self.KEY_AGAIN_AFTER:
                self.keys(key)
                state["sent"] = now
            return False

        try:
            self.wait(closed, "the About window to close")
        except ProgramDied:
            raise
        except AssertionError as e:
            raise AssertionError(f"{e}; the About window {int(about)} was "
                                 f"{'' if state['sent'] else 'never '}sent {key!r}, the keyboard "
                                 f"held by {state['focus']}, the active window "
                                 f"{run('xdotool', 'getactivewindow', check=False).strip()}") from e


# --- the accessibility bus: the program as a screen reader reads it -----------------
# The AT-SPI bindings (python3-gi with the Atspi typelib) load on first use: drivers that
# read no accessible, the Wayland one among them, do without them.


def atspi():
    """The bindings' Atspi module, loaded on the first call."""
    import gi
    gi.require_version("Atspi", "2.0")
    from gi.repository import Atspi
    # The bindings call some of the library's interface getters deprecated; they still work.
    warnings.filterwarnings("ignore", category=DeprecationWarning)
    return Atspi


def __getattr__(name):
    # `from picker_e2e import Atspi` loads the bindings then.
    if name == "Atspi":
        return atspi()
    raise AttributeError(f"module {__name__!r} has no attribute {name!r}")


def pump_events():
    from gi.repository import GLib
    context = GLib.MainContext.default()
    while context.pending():
        context.iteration(False)


class Events:
    """AT-SPI events of the given types, collected while the main loop is pumped."""

    def __init__(self, *types):
        self.seen = []
        self._listener = atspi().EventListener.new(lambda event: self.seen.append(event))
        for kind in types:
            self._listener.register(kind)

    def wait(self, what, matches):
        def found():
            pump_events()
            return next((e for e in self.seen if matches(e)), None)

        return wait_for(found, what)


def children(node):
    return [node.get_child_at_index(i) for i in range(node.get_child_count())]


def find(node, matches, skip_tables=True):
    """The first accessible below `node` (depth first) for which `matches` holds."""
    for child in children(node):
        if child is None:
            continue
        if matches(child):
            return child
        if skip_tables and child.get_role() == atspi().Role.TABLE:
            continue
        found = find(child, matches, skip_tables)
        if found:
            return found
    return None


def find_all(node, matches):
    found = []
    for child in children(node):
        if child is not None:
            found += [child] if matches(child) else find_all(child, matches)
    return found


def named(name, role=None):
    return lambda a: a.get_name() == name and (role is None or a.get_role() == role)


def showing(accessible):
    return accessible.get_state_set().contains(atspi().StateType.SHOWING)


def actions(accessible):
    action = accessible.get_action_iface()
    return [action.get_action_name(i) for i in range(action.get_n_actions())] if action else []


def do_action(accessible, name):
    action = accessible.get_action_iface()
    action.do_action(actions(accessible).index(name))


class AccessiblePicker(Picker):
    """The running picker and its accessible application."""

    def __init__(self):
        env = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", GSETTINGS_BACKEND="memory")
        super().__init__(env=env)
        self.app = self.wait(self._find_app, "the application on the accessibility bus")
        # Every read goes to the program: nothing stale from a cache.
        self.app.set_cache_mask(atspi().Cache.NONE)
        self.window = self.wait(
            lambda: find(self.app, lambda a: a.get_role() == atspi().Role.FRAME),
            "the main window's accessible (a window role)")

    def _find_app(self):
        desktop = atspi().get_desktop(0)
        return next((a for a in children(desktop)
                     if a is not None and a.get_process_id() == self.process.pid), None)

    def control(self, name, role=None):
        return self.wait(lambda: find(self.window, named(name, role)), f"the control {name!r}")

    def swatch(self):
        return self.wait(lambda: find(self.window, lambda a: a.get_role() == atspi().Role.IMAGE),
                         "the swatch")

    def wait_menu(self, events, what):
        """The copy menu, once `events` (object:state-changed:showing) tell it is shown."""
        return events.wait(what, lambda e: e.source.get_role() == atspi().Role.POPUP_MENU and
                           e.detail1 == 1 and showing(e.source)).source


class Cases:
    """A list of named checks run one after another; one failure does not stop the rest."""

    def __init__(self, title):
        self.title = title
        self.cases = []

    def case(self, function):
        self.cases.append(function)
        return function

    def run(self, argv=None):
        """Runs the cases named in `argv` (all without names) and returns the exit status:
        1 when a case failed, a name matches no case, or nothing ran."""
        argv = sys.argv[1:] if argv is None else argv
        names = [c.__name__ for c in self.cases]
        unknown = [name for name in argv if name not in names]
        if unknown:
            print(f"{self.title}: no case named {', '.join(unknown)} "
                  f"(the cases: {', '.join(names)})", flush=True)
            return 1
        chosen = [c for c in self.cases if not argv or c.__name__ in argv]
        if not chosen:
            print(f"{self.title}: no case to run", flush=True)
            return 1
        failed = []
        total = time.monotonic()
        for function in chosen:
            start = time.monotonic()
            try:
                function()
                print(f"{self.title}.{function.__name__}: ok ({time.monotonic() - start:.1f} s)",
                      flush=True)
            except Exception:  # report and go on with the next case
                failed.append(function.__name__)
                print(f"{self.title}.{function.__name__}: FAILED "
                      f"({time.monotonic() - start:.1f} s)", flush=True)
                traceback.print_exc()
        print(f"{self.title}: {len(chosen) - len(failed)} passed, {len(failed)} failed "
              f"in {time.monotonic() - total:.1f} s" + (f": {', '.join(failed)}" if failed else ""))
        return 1 if failed else 0
