"""The pick over a frozen screen on headless KWin and GNOME Shell, with the real program
(PICKER_FROZEN_PICK=1) and real input: a window of the test tool capture_dump shows the
test pattern of exact colours (a one-pixel checkerboard and a gradient), and the pick takes
the exact device pixel of it, as the pattern says it is there.

  kwin-xwayland   KWin, the program through XWayland, allowed KWin's screenshot interface
                  by a desktop file naming it (KWin's own check, not lifted)
  kwin-native     the same as a Wayland client
  kwin-refused    KWin without that desktop file, through XWayland: the pick is the
                  desktop portal's PickColor, as where nothing can be captured
  gnome-xwayland  GNOME Shell, through XWayland: the desktop portal's Screenshot, its
                  permission given beforehand in the permission store
  gnome-native    the same as a Wayland client

A plain drag from the swatch released over the pattern takes the pixel under the release;
with Shift the pictures stay after the release with the loupe, Shift+arrows step the aimed
pixel and Enter takes it. The wheel over the loupe turns its magnification; Ctrl+Shift+P
(typed by the session's own keyboard) starts the keyboard pick, the arrows step and Enter
takes; the loupe's squares, read from the screen as the desktop shows it, are the
pattern's pixels; Esc, a right click and the desktop's own workspace switch end the pick
keeping the colour, Ctrl+Shift+P alive after; the loupe's accessible name, read over
AT-SPI in a pick started by the swatch's accessible action, is the aimed colour. No file
is left in the session's home (nor, under GNOME, in a Pictures folder made for the case).

Usage: frozen_desktops_test.py MODE [case...]; needs what wayland_test.py needs and
CAPTURE_DUMP_BIN (the pattern's window; under KWin it also reads the screen back through
the program's own capture, KWin refusing other readers).
"""

import json
import os
import shutil
import subprocess
import sys

MODES = ("kwin-xwayland", "kwin-native", "kwin-refused", "gnome-xwayland", "gnome-native")
mode = sys.argv[1] if len(sys.argv) > 1 else ""
if mode not in MODES:
    sys.exit(f"usage: {sys.argv[0]} {'|'.join(MODES)} [case...]")
# The program's window, the sessions and the portal's pick come from the Wayland tests, in
# the same way of running the program.
sys.argv[1] = "kwin-xwayland" if mode == "kwin-refused" else mode
import wayland_test  # noqa: E402
from capture_test import home_files, pattern_pixel, parse, write_png  # noqa: E402
sys.argv[1] = mode
from picker_e2e import Cases, Picker, wait_for, word  # noqa: E402
from wayland_session import GnomeInput, GnomeSession, KWinInput, KWinSession  # noqa: E402

cases = Cases(f"frozen_{mode.replace('-', '_')}")
KWIN = mode.startswith("kwin-")
PATTERN_SIZE = (256, 192)  # the pattern's window, in device pixels
# Points of the pattern's window (from its corner): the checkerboard's dark and light
# squares and the gradient.
POINTS = ((10, 20), (11, 20), (44, 30))


class AuthorisedKWin(KWinSession):
    """KWin with its screenshot check on; the program and capture_dump allowed by desktop
    files in the session's data folder, as an installed program's (the program's own only
    where the mode asks)."""

    SCREENSHOT_CHECKS = True

    def _prepare(self, programs):
        super()._prepare(programs)
        applications = os.path.join(self.home, ".local", "share", "applications")
        os.makedirs(applications)
        allowed = ["capture_dump"] + ([] if mode == "kwin-refused" else ["picker"])
        for name in allowed:
            with open(os.path.join(applications, f"{name}.desktop"), "w") as f:
                f.write(f"[Desktop Entry]\nType=Application\nName={name}\n"
                        f"Exec={self.bin[name]}\n"
                        "X-KDE-DBUS-Restricted-Interfaces=org.kde.KWin.ScreenShot2\n")
        for root, dirs, files in os.walk(os.path.join(self.home, ".local")):
            for name in dirs + files:
                os.chown(os.path.join(root, name), self.uid, self.gid)
        os.chown(os.path.join(self.home, ".local"), self.uid, self.gid)

    def screenshot_pixel(self, x, y):
        """The pixel as the program's own capture reads it (KWin refuses other readers)."""
        return self.screenshot_pixels([(x, y)])[0]

    def screenshot_pixels(self, points):
        """The pixels at `points`, from one capture of the program's own."""
        out = self._owned_dir(f"shot-{len(os.listdir(self.dir))}", 0o755)
        printed = self.run(self.bin["capture_dump"], out,
                           env=dict(self.env, QT_QPA_PLATFORM="wayland"), check=False)
        lines = printed.splitlines()
        if not lines or not lines[-1].startswith("done "):
            raise AssertionError(f"capture_dump said {printed!r}")
        (geometry, width, _height, pixels), = parse(lines[:-1]).values()
        found = []
        for x, y in points:
            i = ((y - geometry[1]) * width + x - geometry[0]) * 3
            found.append(tuple(pixels[i:i + 3]))
        return found


_session = []


def shared_session():
    if not _session:
        picker = os.environ["PICKER_BIN"]
        if KWIN:
            s = AuthorisedKWin([picker, os.environ["FAKEINPUT_BIN"],
                                os.environ["CAPTURE_DUMP_BIN"]])
            _session.extend([s, KWinInput(s)])
        else:
            s = GnomeSession([picker, os.environ["CAPTURE_DUMP_BIN"]])
            # What the user's one answer to GNOME's question leaves.
            s.run("busctl", "--user", "call", "org.freedesktop.impl.portal.PermissionStore",
                  "/org/freedesktop/impl/portal/PermissionStore",
                  "org.freedesktop.impl.portal.PermissionStore", "SetPermission", "sbssas",
                  "screenshot", "true", "screenshot", "", "1", "yes")
            _session.extend([s, GnomeInput(s, through_xwayland=not wayland_test.NATIVE)])
        s.pattern = os.path.join(s.dir, "pattern.png")
        write_png(s.pattern)
    return _session


class Pattern:
    """A window of the program's test tool (capture_dump) showing the pattern, a Wayland
    client drawing one square per device pixel. (ImageMagick's window, through XWayland,
    GNOME Shell tones down by a level or two, more and more, once the program's own
    window has mapped through XWayland: 237, 203, 169 shown as 235, 201, 168.)"""

    def __init__(self, session):
        self.session = session
        env = dict(session.env, QT_QPA_PLATFORM="wayland", QT_WAYLAND_DISABLE_WINDOWDECORATION="1")
        env.pop("DISPLAY", None)
        self.process = session.spawn(
            "pattern", [session.bin["capture_dump"], "--pattern-window", "%dx%d" % PATTERN_SIZE],
            env, stdin=subprocess.PIPE)
        shown = []

        def drawn():
            # Where the window is now: GNOME Shell lists it before placing it.
            window = self.window()
            if not window or not window["visible"]:
                return False
            self.left = window["rect"]["x"] + window["window_rect"]["x"]
            self.top = window["rect"]["y"] + window["window_rect"]["y"]
            x, y = self.point(*POINTS[0])
            shown[:] = [window, (x, y), session.screenshot_pixel(x, y)]
            return shown[2] == self.expected(x, y)

        try:
            wait_for(drawn, "the pattern on the screen")
        except AssertionError as e:
            raise AssertionError(f"{e}: {shown}") from e

    def window(self):
        found = [w for w in self.session.windows()
                 if w["pid"] == self.process.pid and w["name"] == "pattern"]
        return found[0] if found else None

    def point(self, x, y):
        return self.left + x, self.top + y

    def expected(self, x, y):
        return pattern_pixel(x - self.left, y - self.top)

    def close(self):
        self.process.stdin.close()
        self.process.wait(timeout=30)
        wait_for(lambda: not [w for w in self.session.windows() if w["name"] == "pattern"],
                 "the pattern's window closed")


# What a case adds to the program's environment (with_accessibility).
_extra_env = {}


def with_pattern(function):
    def run():
        session, pointer = shared_session()
        if not KWIN:
            pointer.move(*wayland_test.FREE_POINT)
        pattern = Pattern(session)
        env = dict(wayland_test.picker_env(session), PICKER_FROZEN_PICK="1", **_extra_env)
        picker = wayland_test.KWinPicker(session, pointer, env)
        before = home_files(session)
        try:
            rect = picker.node["rect"]
            for x, y in (pattern.point(*p) for p in POINTS):
                assert not (rect["x"] <= x < rect["x"] + rect["width"]
                            and rect["y"] <= y < rect["y"] + rect["height"]), (
                    f"the program's window {rect} covers the pattern's point {x}, {y}")
            function(session, picker, pattern)
            assert home_files(session) == before, (
                f"files left in the home: {sorted(set(home_files(session)) - set(before))}")
        finally:
            picker.close()
            pattern.close()

    run.__name__ = function.__name__
    return run


def pictures(picker):
    return [w for w in picker.session.windows()
            if w["pid"] == picker.process.pid and w["name"] == "Pick"]


def drag_to(picker, point, shift=False):
    """A press on the swatch, a drag to `point` and the release there (Shift held from
    before the press to after the release where asked)."""
    pointer = picker.pointer
    swatch = picker.point(*Picker.SWATCH)
    if shift:
        held(pointer, "shift", True)
    for attempt in range(3):
        # From a pixel beside it: a window mapped under the pointer does not see it enter
        # (GNOME), and the X server may learn of the move after the compositor.
        pointer.move(swatch[0] + 1, swatch[1])
        pointer.move(*swatch)
        if getattr(pointer, "through_xwayland", False):
            wait_for(lambda: pointer.x_pointer() == swatch, "the X server's pointer")
        pointer.down()
        try:
            picker.wait(lambda: pictures(picker), "the frozen pictures", timeout=10)
            break
        except AssertionError:
            # A press GNOME Shell lost now and then while the session was loaded.
            pointer.up()
            if attempt == 2:
                raise
    pointer.move(point[0] + 30, point[1] - 30)
    pointer.move(*point)
    pointer.up()
    if shift:
        held(pointer, "shift", False)


def held(pointer, key, down):
    from wayland_session import KEY_CODES
    if isinstance(pointer, KWinInput):
        pointer.send(f"{'press' if down else 'release'} {KEY_CODES[key]}")
    else:
        pointer.session.shell_call("Key", "ub", KEY_CODES[key], "true" if down else "false")


if mode != "kwin-refused":
    @cases.case
    @with_pattern
    def plain_drag_release_takes_the_exact_device_pixel(session, picker, pattern):
        for x, y in POINTS:
            point = pattern.point(x, y)
            expected = pattern.expected(*point)
            drag_to(picker, point)
            picker.wait_field("WORD", word(*expected))
            picker.wait(lambda: not pictures(picker), "the pictures closed")

    # Steps of the aimed pixel after the release, and the pixel Enter then takes.
    STEPS = (((), (0, 0)), (("Right",), (1, 0)), (("Down", "Down", "Left"), (-1, 2)))

    # Not natively under GNOME yet: there, after a Shift drag's release, GNOME Shell now
    # and then tells the pictures nothing of the pointer until it moves (the loupe stays on
    # the first output's middle and Enter takes that pixel), even once a move has followed
    # (one of three runs), and a press with Shift held was lost once in three.
    @(cases.case if mode != "gnome-native" else lambda case: case)
    @with_pattern
    def shift_release_keeps_the_loupe_and_enter_takes_the_stepped_pixel(session, picker,
                                                                        pattern):
        for keys, (dx, dy) in STEPS:
            point = pattern.point(*POINTS[0])
            expected = pattern.expected(point[0] + dx, point[1] + dy)
            drag_to(picker, point, shift=True)
            # The pictures stay, with the loupe, until a key ends the pick.
            picker.wait(lambda: pictures(picker), "the pictures after the release")
            for key in keys:
                picker.pointer.keys(key)
            picker.pointer.keys("Return")
            picker.wait_field("WORD", word(*expected))
            picker.wait(lambda: not pictures(picker), "the pictures closed")
else:
    @cases.case
    @with_pattern
    def without_the_desktop_file_the_release_asks_the_portal(session, picker, pattern):
        watch = wayland_test.PortalWatch(session)
        try:
            point = pattern.point(*POINTS[2])
            expected = pattern.expected(*point)
            answers = wayland_test.kwin_start_pick(picker, watch, point)
            assert not pictures(picker), "pictures shown without KWin's grant"
            wayland_test.kwin_choose(picker, watch, answers, point)
            picker.wait_field("WORD", word(*expected))
        finally:
            watch.close()


# --- The loupe, the wheel, the keyboard pick, the endings and the speech ------------------

# The loupe's geometry in logical pixels (picker/core/loupe.h): squares of 8 for 15 × 15
# pixels inside a border of 1, placed 16 below and right of the hot spot. Both sessions
# run at scale 1: a logical pixel is a device pixel.
LOUPE_CELL, LOUPE_RADIUS, LOUPE_BORDER, LOUPE_GAP = 8, 7, 1, 16
# The aimed point of the pattern: in the gradient, where every pixel around it within the
# loupe's widest reach differs from its neighbours, so that a loupe off by one shows.
AIM = (44, 30)


def screen_pixels(session, points):
    """The colours of the screen's pixels at `points`, as the desktop shows them: under KWin
    one capture by the program's own test tool (KWin refuses other readers), under GNOME
    the shell's own reading of its stage."""
    if KWIN:
        return session.screenshot_pixels(points)
    return [session.screenshot_pixel(x, y) for x, y in points]


def loupe_shows(session, pattern, aim, zoom=(LOUPE_RADIUS, LOUPE_CELL)):
    """The loupe's squares on the screen are the pattern's pixels around the screen pixel
    `aim`, at the magnification `zoom` (radius, square), its grid centred in the loupe."""
    radius, cell = zoom
    inset = ((2 * LOUPE_RADIUS + 1) * LOUPE_CELL - (2 * radius + 1) * cell) // 2
    corner = (aim[0] + LOUPE_GAP + LOUPE_BORDER + inset,
              aim[1] + LOUPE_GAP + LOUPE_BORDER + inset)
    offsets = ((0, 0), (-radius, -radius), (radius, radius), (1, 0), (-1, 1))
    squares = [(corner[0] + (dx + radius) * cell + cell // 2,
                corner[1] + (dy + radius) * cell + cell // 2) for dx, dy in offsets]
    wanted = [pattern.expected(aim[0] + dx, aim[1] + dy) for dx, dy in offsets]
    return screen_pixels(session, squares) == wanted


def wait_loupe(picker, pattern, aim, zoom=(LOUPE_RADIUS, LOUPE_CELL)):
    picker.wait(lambda: loupe_shows(picker.session, pattern, aim, zoom),
                f"the loupe's squares around {aim} at {zoom}")


def wheel(pointer, notches):
    """Turns the wheel: positive notches away from the user."""
    if isinstance(pointer, KWinInput):
        pointer.send(f"wheel {-notches}")
    else:
        pointer.session.shell_call("Scroll", "i", notches)


def aim_at(picker, point):
    """The pointer to `point` from a pixel beside it (a move to where it is moves nothing)."""
    picker.pointer.move(point[0] + 5, point[1] + 5)
    picker.pointer.move(*point)


def start_keyboard_pick(picker):
    """Ctrl+Shift+P, typed by the session's own keyboard into the main window; again where
    the keys did not arrive."""
    for attempt in range(3):
        picker.click(*Picker.FIELDS["R"])
        picker.pointer.chord("ctrl", "shift", "p")
        try:
            picker.wait(lambda: pictures(picker), "the frozen pictures", timeout=10)
            return
        except AssertionError:
            if attempt == 2:
                raise


def switch_workspace(session, number):
    """The desktop's own switch to its workspace `number` (1 the first), as its shortcut
    makes it."""
    if KWIN:
        session.kwin_script(KWIN_WORKSPACE_SCRIPT % {"desktop": number, "mark": "%(mark)s"})
    else:
        session.shell_call("ActivateWorkspace", "i", number - 1)


# KWin's virtual desktops: two at least, the one asked made current.
KWIN_WORKSPACE_SCRIPT = """
if (workspace.desktops < 2) workspace.desktops = 2;
workspace.currentDesktop = %(desktop)d;
print("%(mark)s " + workspace.currentDesktop);
"""


def start_accessibility(session):
    """The accessibility bus on the session's bus; the program's readers then run as the
    session's user (atspi_probe.py)."""
    def owned():
        return "true" in session.run(
            "busctl", "--user", "call", "org.freedesktop.DBus", "/org/freedesktop/DBus",
            "org.freedesktop.DBus", "NameHasOwner", "s", "org.a11y.Bus", check=False)

    if not owned():
        session.spawn("a11y", ["/usr/libexec/at-spi-bus-launcher", "--launch-immediately",
                               "--a11y=1"], session.env)
    wait_for(owned, "the accessibility bus")


def probe(picker, *args):
    here = os.path.dirname(os.path.abspath(__file__))
    out = picker.session.run(sys.executable, os.path.join(here, "atspi_probe.py"),
                             str(picker.process.pid), *args,
                             env=dict(picker.session.env, PYTHONPATH=here,
                                      PYTHONDONTWRITEBYTECODE="1"), check=False)
    return json.loads(out) if out.strip() else None


def the_wheel_turns_the_magnification_and_the_framed_pixel_is_taken(session, picker,
                                                                     pattern):
    """After a Shift drag, over the loupe: a notch away from the user, fewer and larger
    squares; two toward, more and smaller ones; Enter takes the framed pixel."""
    aim = pattern.point(*AIM)
    drag_to(picker, aim, shift=True)
    wait_loupe(picker, pattern, aim)
    wheel(picker.pointer, 1)
    wait_loupe(picker, pattern, aim, (4, 12))
    wheel(picker.pointer, -2)
    wait_loupe(picker, pattern, aim, (9, 6))
    picker.pointer.keys("Return")
    picker.wait_field("WORD", word(*pattern.expected(*aim)))
    picker.wait(lambda: not pictures(picker), "the pictures closed")


def keyboard_pick_aims_with_the_pointer_and_arrows_and_enter_takes(session, picker, pattern):
    """Ctrl+Shift+P: the loupe follows the pointer, its squares the pattern's pixels; the
    arrows step one device pixel, Ctrl+arrows ten, and Enter takes the exact pixel."""
    start_keyboard_pick(picker)
    aim = pattern.point(*AIM)
    aim_at(picker, aim)
    wait_loupe(picker, pattern, aim)
    picker.pointer.keys("Right", "Right", "Up")
    picker.pointer.chord("ctrl", "Left")
    aim = (aim[0] + 2 - 10, aim[1] - 1)
    wait_loupe(picker, pattern, aim)
    assert pictures(picker), "the pictures closed before Enter"
    picker.pointer.keys("Return")
    picker.wait_field("WORD", word(*pattern.expected(*aim)))
    picker.wait(lambda: not pictures(picker), "the pictures closed")


def esc_right_click_and_a_workspace_switch_end_the_pick_keeping_the_colour(session, picker,
                                                                           pattern):
    """Each ending closes the pictures and leaves the colour taken before; Ctrl+Shift+P
    starts a pick again after each, the workspace switch included."""
    point = pattern.point(*POINTS[2])
    drag_to(picker, point)
    kept = word(*pattern.expected(*point))
    picker.wait_field("WORD", kept)
    picker.wait(lambda: not pictures(picker), "the pictures closed")
    aim = pattern.point(*AIM)
    # Each ending, and what brings the user back to the main window after it.
    endings = {
        "Esc": (lambda: picker.pointer.keys("Escape"), lambda: None),
        "a right click": (lambda: picker.pointer.click(*aim, button=273), lambda: None),
        "a workspace switch": (lambda: switch_workspace(session, 2),
                               lambda: switch_workspace(session, 1)),
    }
    for name, (end, back) in endings.items():
        start_keyboard_pick(picker)
        aim_at(picker, aim)
        wait_loupe(picker, pattern, aim)
        end()
        try:
            picker.wait(lambda: not pictures(picker), "the pictures closed")
            back()
            picker.wait_field("WORD", kept)
        except AssertionError as e:
            raise AssertionError(f"after {name}: {e}") from e
    # Ctrl+Shift+P still alive after the switch: a pick starts, and Esc ends it.
    start_keyboard_pick(picker)
    picker.pointer.keys("Escape")
    picker.wait(lambda: not pictures(picker), "the pictures closed")
    picker.wait_field("WORD", kept)


def the_loupe_speaks_the_aimed_pixel_over_atspi(session, picker, pattern):
    """The keyboard pick started by the swatch's accessible action "Pick" (the assistive
    route, not a key typed): the loupe's accessible name is the aimed pixel's colour in
    the swatch's words, and follows the aim; Esc ends the pick."""
    picker.wait(lambda: probe(picker, "action", "Pick"), "the swatch's action Pick")
    picker.wait(lambda: pictures(picker), "the frozen pictures")
    for point in (pattern.point(*AIM), pattern.point(*POINTS[0])):
        r, g, b = pattern.expected(*point)
        spoken = f"#{r:02X}{g:02X}{b:02X}, red {r}, green {g}, blue {b}"

        def named(point=point, spoken=spoken):
            # The mouse moves on, as a user's does: a move the display drops is made again.
            aim_at(picker, point)
            return any(n.startswith(spoken) for n in probe(picker, "loupe") or [])

        picker.wait(named, f"the loupe named {spoken!r}")
    picker.pointer.keys("Escape")
    picker.wait(lambda: not pictures(picker), "the pictures closed")


def with_accessibility(function):
    """The case with the accessibility bus on and the program made accessible from its
    start."""
    def run():
        session, _pointer = shared_session()
        start_accessibility(session)
        _extra_env.update(QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
        try:
            with_pattern(function)()
        finally:
            _extra_env.clear()

    run.__name__ = function.__name__
    return run


LOUPE_CASES = (the_wheel_turns_the_magnification_and_the_framed_pixel_is_taken,
               keyboard_pick_aims_with_the_pointer_and_arrows_and_enter_takes,
               esc_right_click_and_a_workspace_switch_end_the_pick_keeping_the_colour)
# Cases that fail natively under GNOME today (three runs each), left out of that mode's
# plain run, which says so; named, they run. GNOME Shell tells the pictures of a Wayland
# client nothing of the pointer now and then, as in the Shift case above:
NATIVE_GNOME_FAULTS = {
    # the Shift drag's press lost (no pictures, one run of three), or the loupe found
    # only after 20 s of waiting (the case took 21 s);
    "the_wheel_turns_the_magnification_and_the_framed_pixel_is_taken",
    # after Ctrl+Shift+P the loupe stays where it first showed though the pointer moved to
    # the aimed point (one run of three; the two others took 19 and 20 s);
    "keyboard_pick_aims_with_the_pointer_and_arrows_and_enter_takes",
    # the same in the keyboard picks before each ending (two runs of three), and once the
    # plain drag's release took a pixel of the desktop's background, not the pattern's.
    "esc_right_click_and_a_workspace_switch_end_the_pick_keeping_the_colour",
}

def with_pictures_folder(function):
    """Under GNOME, the case with a Pictures folder in the home, where GNOME's screenshot
    writes its file when there is one (~/Screenshot.png when not, as in the cases above):
    the folder is left as empty as it was found."""
    def run():
        session, _pointer = shared_session()
        folder = os.path.join(session.home, "Pictures")
        if not KWIN:
            os.makedirs(folder)
            os.chown(folder, session.uid, session.gid)
        try:
            with_pattern(function)()
        finally:
            if not KWIN:
                left = os.listdir(folder)
                shutil.rmtree(folder)
                assert not left, f"files left in ~/Pictures: {left}"

    run.__name__ = function.__name__
    return run


if mode != "kwin-refused":
    for _function in LOUPE_CASES:
        cases.case(with_pictures_folder(_function))
    cases.case(with_accessibility(the_loupe_speaks_the_aimed_pixel_over_atspi))


if __name__ == "__main__":
    chosen = sys.argv[2:]
    if not chosen and mode == "gnome-native":
        chosen = [c.__name__ for c in cases.cases if c.__name__ not in NATIVE_GNOME_FAULTS]
        print(f"not run, known faults: {', '.join(sorted(NATIVE_GNOME_FAULTS))}", flush=True)
    try:
        status = cases.run(chosen)
    finally:
        if _session:
            _session[0].close()
    sys.exit(status)
