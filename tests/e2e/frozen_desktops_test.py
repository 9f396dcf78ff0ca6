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
pixel and Enter takes it. No file is left in the session's home.

Usage: frozen_desktops_test.py MODE [case...]; needs what wayland_test.py needs and
CAPTURE_DUMP_BIN (the pattern's window; under KWin it also reads the screen back through
the program's own capture, KWin refusing other readers).
"""

import os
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
        out = self._owned_dir(f"shot-{x}-{y}-{len(os.listdir(self.dir))}", 0o755)
        printed = self.run(self.bin["capture_dump"], out,
                           env=dict(self.env, QT_QPA_PLATFORM="wayland"), check=False)
        lines = printed.splitlines()
        if not lines or not lines[-1].startswith("done "):
            raise AssertionError(f"capture_dump said {printed!r}")
        (geometry, width, _height, pixels), = parse(lines[:-1]).values()
        i = ((y - geometry[1]) * width + x - geometry[0]) * 3
        return tuple(pixels[i:i + 3])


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


def with_pattern(function):
    def run():
        session, pointer = shared_session()
        if not KWIN:
            pointer.move(*wayland_test.FREE_POINT)
        pattern = Pattern(session)
        env = dict(wayland_test.picker_env(session), PICKER_FROZEN_PICK="1")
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


if __name__ == "__main__":
    try:
        status = cases.run(sys.argv[2:])
    finally:
        if _session:
            _session[0].close()
    sys.exit(status)
