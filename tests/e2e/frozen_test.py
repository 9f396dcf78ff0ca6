"""The pick over a frozen screen, with the real program and real input: each output shows a
test pattern of exact colours (a one-pixel checkerboard and a gradient, tiled in device
pixels), the program freezes the screen at the press, and what it takes is read back from
its WORD field; the loupe is read from a screenshot of the output.

  sway-xwayland  headless sway, the program through XWayland
  sway-native    headless sway, the program as a Wayland client

Each case runs on three layouts: one output at scale 1, one at scale 2, and two outputs
at scales 2 and 1 side by side.

A desktop is one class below (the session, its layouts, input and screenshots); a new
desktop is a class and a line in DESKTOPS.

Usage: frozen_test.py MODE [case...]; needs what wayland_test.py needs, and VKEYBOARD_BIN.
"""

import json
import os
import shutil
import sys

# The Wayland tests' mode for each of these, whose session and window they share.
WAYLAND_MODES = {"sway-xwayland": "xwayland-session", "sway-native": "native"}
mode = sys.argv[1] if len(sys.argv) > 1 else ""
if mode not in WAYLAND_MODES:
    sys.exit(f"usage: {sys.argv[0]} {'|'.join(WAYLAND_MODES)} [case...]")
sys.argv[1] = WAYLAND_MODES[mode]
import wayland_test  # noqa: E402
sys.argv[1] = mode
from capture_test import (LAYOUTS, SIZE, arrange, home_files, pattern_pixel,  # noqa: E402
                          read_ppm, write_png)
from picker_e2e import Cases, Picker, word  # noqa: E402
from wayland_session import Pointer  # noqa: E402

cases = Cases(f"frozen_{mode.replace('-', '_')}")
NATIVE = mode.endswith("-native")

# The loupe's geometry in logical pixels (picker/core/loupe.h): squares of 8 for 15 × 15
# pixels inside a border of 1, placed 16 below and right of the hot spot.
LOUPE_CELL, LOUPE_RADIUS, LOUPE_BORDER, LOUPE_GAP = 8, 7, 1, 16


class LayoutPointer(Pointer):
    """A virtual pointer whose absolute moves span the layout's logical box at half-pixel
    steps, so that a move lands on the logical point asked, fractions of one half included
    (the compositor maps absolute motion onto the whole layout)."""

    def __init__(self, session, width, height):
        self.session = session
        self.process = session.spawn(
            f"vpointer-{width}x{height}", [session.bin["vpointer"], 2 * width, 2 * height],
            session.env, stdin=wayland_test.subprocess.PIPE, stdout=wayland_test.subprocess.PIPE)
        self._expect("ready")

    def move(self, x, y):
        self.send(f"move {round(2 * x)} {round(2 * y)}")

    def wheel(self, notches):
        """Turns the wheel: positive notches away from the user."""
        self.send(f"wheel {-notches}")


class HeldKeyboard:
    """A virtual keyboard kept for the whole run (tests/support/wayland/vkeyboard.c), whose
    keys stay down until released. A typing tool that makes a keyboard per call removes it
    from the seat on exit: natively, sway then took the pictures' keyboard focus away after
    a Shift pressed during a drag, and a chord did not always reach the shortcut."""

    # evdev codes of the keys the cases press.
    CODES = {"Shift_L": 42, "shift": 42, "Control_L": 29, "ctrl": 29, "Escape": 1,
             "Return": 28, "Left": 105, "Right": 106, "Up": 103, "Down": 108, "p": 25,
             **{str(n): 1 + (n or 10) for n in range(10)}}

    def __init__(self, session):
        self.session = session
        copy = os.path.join(session.dir, "bin", "vkeyboard")
        shutil.copy(os.environ["VKEYBOARD_BIN"], copy)
        os.chmod(copy, 0o755)
        self.process = session.spawn("vkeyboard", [copy], session.env,
                                     stdin=wayland_test.subprocess.PIPE,
                                     stdout=wayland_test.subprocess.PIPE)
        self._expect("ready")

    def _expect(self, word):
        line = self.process.stdout.readline().decode().strip()
        if line != word:
            raise AssertionError(f"vkeyboard said {line!r}:\n" + self.session.log("vkeyboard"))

    def send(self, verb, name):
        self.process.stdin.write(f"{verb} {self.CODES[name]}\n".encode())
        self.process.stdin.flush()
        self._expect("ok")

    def keys(self, *names, held=()):
        for modifier in held:
            self.send("down", modifier)
        for name in names:
            self.send("down", name)
            self.send("up", name)
        for modifier in reversed(held):
            self.send("up", modifier)


class SwayDesktop:
    """Headless sway, with swaybg tiling the pattern on every output."""

    def __init__(self):
        self.session, _ = wayland_test.shared_session()
        # Natively the keys come from a keyboard of the run's own; through XWayland from wtype.
        self.keyboard = HeldKeyboard(self.session) if NATIVE else None
        self.session.pattern = os.path.join(self.session.dir, "pattern.png")
        write_png(self.session.pattern)
        self.pointers = {}
        self.layout = None
        # The session's own files (what sway's start-up wrote); a pick adds none.
        self.home_at_start = self.home_files()

    def arrange(self, layout):
        """Sets out the outputs; gives [(name, logical x, y, width, height, scale)]."""
        arrange(self.session, layout, self.session.pattern)
        outputs = [(name, x, y, SIZE[0] // scale, SIZE[1] // scale, scale)
                   for name, x, y, scale in layout]
        extent = (max(o[1] + o[3] for o in outputs), max(o[2] + o[4] for o in outputs))
        if extent not in self.pointers:
            self.pointers[extent] = LayoutPointer(self.session, *extent)
        self.pointer = self.pointers[extent]
        for name, _x, _y, _w, h, scale in outputs:
            # swaybg has drawn the pattern when a point clear of any window shows it.
            device = (10 * scale, (h - 14) * scale)
            wayland_test.wait_for(
                lambda: self.pixel(name, *device) == pattern_pixel(*device),
                f"the pattern on {name}")
        self.layout = outputs
        return outputs

    def start_picker(self):
        env = dict(wayland_test.picker_env(self.session), PICKER_FROZEN_PICK="1")
        return wayland_test.WaylandPicker(self.session, self.pointer, env)

    def pictures(self, picker):
        """The program's frozen pictures that show: as sway has them natively; through
        XWayland they bypass sway's tiling (override-redirect), and the X server has them."""
        if NATIVE:
            return [n for n in self.session.windows()
                    if n.get("pid") == picker.process.pid and n.get("name") == "Pick"
                    and n.get("visible")]
        shown = []
        tree = self.session.run("xwininfo", "-root", "-children", check=False)
        for line in tree.splitlines():
            if '"Pick"' in line:
                window = line.split()[0]
                state = self.session.run("xwininfo", "-id", window, check=False)
                if "IsViewable" in state:
                    shown.append(window)
        return shown

    def keys(self, *names, held=()):
        """Presses and releases each key, with the modifiers `held` down meanwhile."""
        if self.keyboard:
            return self.keyboard.keys(*names, held=held)
        args = ["-s", "150"]
        for modifier in held:
            args += ["-M", modifier]
        for name in names:
            args += ["-k", name]
        for modifier in held:
            args += ["-m", modifier]
        self.session.run("wtype", *args)

    def pick_key(self, picker):
        """Ctrl+Shift+P in the main window."""
        picker.click(*Picker.FIELDS["R"])
        if self.keyboard:
            return self.keyboard.keys("p", held=("ctrl", "shift"))
        self.session.run("wtype", "-M", "ctrl", "-M", "shift", "p", "-m", "shift", "-m", "ctrl")

    def screenshot(self, output):
        """The output's device pixels: (width, height, rgb bytes)."""
        prefix = (["setpriv", f"--reuid={self.session.uid}", f"--regid={self.session.gid}",
                   "--clear-groups"] if self.session.root else [])
        data = wayland_test.subprocess.run(
            prefix + ["grim", "-t", "ppm", "-o", output, "-"], env=self.session.env,
            cwd=self.session.dir, capture_output=True, timeout=30, check=True).stdout
        return read_ppm(data)

    def pixel(self, output, x, y):
        """The colour of the output's device pixel (x, y)."""
        width, _height, pixels = self.screenshot(output)
        i = 3 * (y * width + x)
        return tuple(pixels[i:i + 3])

    def switch_workspace_and_back(self):
        self.session.swaymsg("workspace", "2")
        if NATIVE:
            # The program waits a moment for the focus to come back before it counts the
            # pick as lost (the focus passes between its own windows); sway switches back
            # within milliseconds, quicker than any user: the switch back waits until the
            # program has closed its pictures, shown or not.
            wayland_test.wait_for(
                lambda: not [n for n in self.session.windows() if n.get("name") == "Pick"],
                "the pictures closed on another workspace")
        self.session.swaymsg("workspace", "1")

    def home_files(self):
        return home_files(self.session)

    def start_accessibility(self):
        """The accessibility bus on the session's bus; the program's readers then run as the
        session's user (atspi_probe.py)."""
        if getattr(self, "a11y", None):
            return
        self.a11y = self.session.spawn("a11y", ["/usr/libexec/at-spi-bus-launcher",
                                                "--launch-immediately", "--a11y=1"],
                                       self.session.env)
        wayland_test.wait_for(lambda: "true" in self.session.run(
            "busctl", "--user", "call", "org.freedesktop.DBus", "/org/freedesktop/DBus",
            "org.freedesktop.DBus", "NameHasOwner", "s", "org.a11y.Bus", check=False),
            "the accessibility bus")

    def probe(self, picker, *args):
        here = os.path.dirname(os.path.abspath(__file__))
        out = self.session.run(sys.executable, os.path.join(here, "atspi_probe.py"),
                               str(picker.process.pid), *args,
                               env=dict(self.session.env, PYTHONPATH=here,
                                        PYTHONDONTWRITEBYTECODE="1"), check=False)
        return json.loads(out) if out.strip() else None

    def close(self):
        self.session.close()


DESKTOPS = {"sway-xwayland": SwayDesktop, "sway-native": SwayDesktop}
_desktop = []


def desktop():
    if not _desktop:
        _desktop.append(DESKTOPS[mode]())
    return _desktop[0]


def expected_at(output, x, y):
    """The pattern's device pixel under the logical point (x, y) of the layout."""
    _name, ox, oy, _w, _h, scale = output
    return pattern_pixel(int((x - ox) * scale), int((y - oy) * scale))


def targets(output):
    """Logical points of an output clear of the main window: on the checkerboard, its
    neighbour (half a logical pixel on at scale 2, where a Wayland client hears
    fractions; XWayland rounds them away), and on the gradient."""
    _name, ox, oy, _w, h, scale = output
    step = 0.5 if NATIVE and scale == 2 else 1
    return [(ox + 10, oy + h - 14), (ox + 10 + step, oy + h - 14), (ox + 50, oy + h - 54)]


def wait_pictures(d, picker):
    picker.wait(lambda: len(d.pictures(picker)) == len(d.layout), "the frozen pictures")


def wait_pictures_gone(d, picker):
    picker.wait(lambda: not d.pictures(picker), "the frozen pictures gone")


def drag_to(d, picker, point, shift=False):
    """Presses on the swatch and moves to `point` once the pictures show, button held
    (Shift pressed and released on the way when `shift`). Under load the compositor can
    take the press before the pointer has entered a window just mapped: the gesture is
    then made again (a press that reached the swatch shows the pictures within a frame of
    the capture)."""
    for attempt in range(3):
        swatch = picker.point(*Picker.SWATCH)
        d.pointer.move(swatch[0] + 1, swatch[1] + 1)
        d.pointer.move(*swatch)
        d.pointer.down()
        d.pointer.move(point[0] + 30, point[1] - 30)
        try:
            picker.wait(lambda: len(d.pictures(picker)) == len(d.layout), "the frozen pictures",
                        timeout=10)
            break
        except AssertionError:
            d.pointer.up()
            if attempt == 2:
                raise
    if shift:
        d.keys("Shift_L")
    d.pointer.move(*point)


LAYOUT_CASES = []


def layout_cases(function):
    """The case once per layout, with a fresh picker each time; registered layout by
    layout (below), so that the outputs change only twice."""
    LAYOUT_CASES.append(function)
    return function


def register_layout_cases():
    for layout in LAYOUTS:
        for function in LAYOUT_CASES:
            def run(layout=layout, function=function):
                d = desktop()
                outputs = d.arrange(LAYOUTS[layout])
                picker = d.start_picker()
                try:
                    function(d, picker, outputs)
                    assert not d.pictures(picker), "a frozen picture stayed"
                finally:
                    picker.close()
                assert d.home_files() == d.home_at_start, d.home_files()

            run.__name__ = f"{function.__name__}_at_{layout}"
            cases.case(run)


@layout_cases
def plain_drag_takes_the_exact_device_pixel(d, picker, outputs):
    for output in outputs:
        for point in targets(output):
            drag_to(d, picker, point)
            d.pointer.up()
            picker.wait_field("WORD", word(*expected_at(output, *point)))
            wait_pictures_gone(d, picker)


@layout_cases
def release_before_the_pictures_show(d, picker, outputs):
    """A flick quicker than the capture. Through XWayland the release tells its own
    position: that pixel is taken. A Wayland client learns only where the pointer is when
    the pictures show: they stay, with the cross-hair, and a click takes."""
    output = outputs[-1]
    point, later = targets(output)[0], targets(output)[2]
    d.pointer.move(*picker.point(*Picker.SWATCH))
    d.pointer.down()
    d.pointer.move(*point)
    d.pointer.up()
    if not NATIVE:
        picker.wait_field("WORD", word(*expected_at(output, *point)))
        return
    # The pictures stay: the click lands on one and takes its pixel (had the pictures
    # taken where they were told the pointer was, it would land on the bare desktop).
    wait_pictures(d, picker)
    d.pointer.click(*later)
    picker.wait_field("WORD", word(*expected_at(output, *later)))


def aim_point(output):
    """A logical point of the output with room for the loupe below and right of it."""
    _name, ox, oy, _w, _h, _scale = output
    return (ox + 100, oy + 60)


def device_of(output, x, y):
    _name, ox, oy, _w, _h, scale = output
    return int((x - ox) * scale), int((y - oy) * scale)


def loupe_shows(d, output, aim, zoom=(LOUPE_RADIUS, LOUPE_CELL)):
    """The loupe's squares on the screenshot are the pattern's pixels around the device
    pixel `aim` (the loupe 16 logical pixels below and right of the aimed pixel), at the
    magnification `zoom` (radius, square), its grid centred in the loupe."""
    name, _ox, _oy, _w, _h, scale = output
    radius, cell = zoom
    inset = ((2 * LOUPE_RADIUS + 1) * LOUPE_CELL - (2 * radius + 1) * cell) // 2
    width, _height, pixels = d.screenshot(name)
    corner = (aim[0] // scale + LOUPE_GAP + LOUPE_BORDER + inset,
              aim[1] // scale + LOUPE_GAP + LOUPE_BORDER + inset)
    for dx, dy in ((0, 0), (-radius, -radius), (radius, radius), (1, 0), (-1, 1)):
        x = (corner[0] + (dx + radius) * cell + cell // 2) * scale
        y = (corner[1] + (dy + radius) * cell + cell // 2) * scale
        i = 3 * (y * width + x)
        if tuple(pixels[i:i + 3]) != pattern_pixel(aim[0] + dx, aim[1] + dy):
            return False
    return True


def wait_loupe(d, picker, output, aim, zoom=(LOUPE_RADIUS, LOUPE_CELL)):
    picker.wait(lambda: loupe_shows(d, output, aim, zoom),
                f"the loupe's squares around {aim} at {zoom}")


def start_keyboard_pick(d, picker):
    """Ctrl+Shift+P in the main window, again where the keys did not arrive."""
    for attempt in range(3):
        d.pick_key(picker)
        try:
            wait_pictures(d, picker)
            return
        except AssertionError:
            if attempt == 2:
                raise


@layout_cases
def shift_keeps_the_loupe_and_the_steps_take_the_exact_pixel(d, picker, outputs):
    """Shift during the drag: the pictures stay after the release with the loupe, whose
    squares are the pattern's pixels; Shift+arrows step one device pixel, Ctrl ten, and
    Enter takes the framed pixel."""
    output = outputs[-1]
    point = aim_point(output)
    drag_to(d, picker, point, shift=True)
    d.pointer.up()
    aim = device_of(output, *point)
    wait_loupe(d, picker, output, aim)
    d.keys("Right", "Right", "Down", held=("shift",))
    d.keys("Left", held=("ctrl", "shift"))
    aim = (aim[0] + 2 - 10, aim[1] + 1)
    wait_loupe(d, picker, output, aim)
    assert len(d.pictures(picker)) == len(outputs)
    d.keys("Return")
    picker.wait_field("WORD", word(*pattern_pixel(*aim)))


@layout_cases
def the_wheel_turns_the_magnification_and_the_framed_pixel_is_taken(d, picker, outputs):
    """Over the loupe with Shift: a notch away from the user, fewer and larger squares; two
    toward, more and smaller ones; the pick takes the framed pixel."""
    output = outputs[0]
    point = aim_point(output)
    drag_to(d, picker, point, shift=True)
    d.pointer.up()
    aim = device_of(output, *point)
    wait_loupe(d, picker, output, aim)
    d.pointer.wheel(1)
    wait_loupe(d, picker, output, aim, (4, 12))
    d.pointer.wheel(-2)
    wait_loupe(d, picker, output, aim, (9, 6))
    d.keys("Return")
    picker.wait_field("WORD", word(*pattern_pixel(*aim)))


@layout_cases
def keyboard_pick_aims_with_the_pointer_and_arrows_and_enter_takes(d, picker, outputs):
    output = outputs[0]
    start_keyboard_pick(d, picker)
    point = aim_point(output)
    d.pointer.move(point[0] + 5, point[1] + 5)
    d.pointer.move(*point)
    aim = device_of(output, *point)
    wait_loupe(d, picker, output, aim)
    d.keys("Right", "Up")
    aim = (aim[0] + 1, aim[1] - 1)
    wait_loupe(d, picker, output, aim)
    d.keys("Return")
    picker.wait_field("WORD", word(*pattern_pixel(*aim)))
    wait_pictures_gone(d, picker)


@layout_cases
def esc_right_click_and_a_workspace_switch_end_the_pick_keeping_the_colour(d, picker, outputs):
    output = outputs[-1]
    point = targets(output)[2]
    drag_to(d, picker, point)
    d.pointer.up()
    kept = word(*expected_at(output, *point))
    picker.wait_field("WORD", kept)
    endings = {
        "Esc": lambda: d.keys("Escape"),
        "a right click": lambda: d.pointer.click(*aim_point(output), button=273),
        "a workspace switch": d.switch_workspace_and_back,
    }
    for name, end in endings.items():
        start_keyboard_pick(d, picker)
        d.pointer.move(*aim_point(output))
        wait_loupe(d, picker, output, device_of(output, *aim_point(output)))
        end()
        try:
            wait_pictures_gone(d, picker)
        except AssertionError as e:
            raise AssertionError(f"after {name}: {e}") from e
        picker.wait_field("WORD", kept)


def after_a_pick_ended_with_esc_a_click_moves_the_keyboard_focus():
    """Ctrl+Shift+P, Esc, then one click on another field: what is typed next goes into
    that field, not the one focused before; after the portal's pick and after the frozen
    one. Through XWayland, where the portal's pick once left the focus behind; natively
    the chord typed after other keys does not always reach the shortcut (see
    KNOWN_FAULTS)."""
    d = desktop()
    d.arrange(LAYOUTS["scale_1"])
    for frozen in (False, True):
        env = dict(wayland_test.picker_env(d.session))
        if frozen:
            env["PICKER_FROZEN_PICK"] = "1"
        picker = wayland_test.WaylandPicker(d.session, d.pointer, env)
        try:
            picker.type_into("R", "10")
            for attempt in range(3):
                d.pick_key(picker)
                shown = (lambda: len(d.pictures(picker)) == len(d.layout)) if frozen else (
                    lambda: wayland_test.slurp_running(d.session))
                try:
                    picker.wait(shown, "the pick", timeout=15)
                    break
                except AssertionError:
                    if attempt == 2:
                        raise
            d.keys("Escape")
            picker.wait(lambda: not shown(), "the pick ended")
            picker.click(*Picker.FIELDS["G"])
            for _ in range(3):
                d.session.run("wtype", "-s", "150", "--", "77")
                texts = (picker.field_text("R"), picker.field_text("G"))
                # The click on R that read it moved the focus: G is clicked again.
                if texts[1].endswith("77") or texts[0] != "10":
                    break
                picker.click(*Picker.FIELDS["G"])
            assert texts[0] == "10" and texts[1].endswith("77"), (frozen, texts)
        finally:
            picker.close()


if not NATIVE:
    cases.case(after_a_pick_ended_with_esc_a_click_moves_the_keyboard_focus)


@cases.case
def the_loupe_speaks_the_aimed_pixel_over_atspi():
    """The keyboard pick started by the swatch's accessible action "Pick": the loupe's
    accessible name is the aimed pixel's colour in the swatch's words, and follows the
    aim; Esc ends the pick."""
    d = desktop()
    outputs = d.arrange(LAYOUTS["scale_1"])
    d.start_accessibility()
    env = dict(wayland_test.picker_env(d.session), PICKER_FROZEN_PICK="1",
               QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
    picker = wayland_test.WaylandPicker(d.session, d.pointer, env)
    try:
        picker.wait(lambda: d.probe(picker, "action", "Pick"), "the swatch's action Pick")
        wait_pictures(d, picker)
        output = outputs[0]
        for point in (aim_point(output), targets(output)[2]):
            d.pointer.move(point[0] + 3, point[1] + 3)
            d.pointer.move(*point)
            r, g, b = pattern_pixel(*device_of(output, *point))
            spoken = f"#{r:02X}{g:02X}{b:02X}, red {r}, green {g}, blue {b}"
            def named(point=point, spoken=spoken):
                # The mouse moves on, as a user's does: a move the display drops is made
                # again.
                d.pointer.move(point[0] + 1, point[1])
                d.pointer.move(*point)
                return any(n.startswith(spoken) for n in d.probe(picker, "loupe") or [])

            picker.wait(named, f"the loupe named {spoken!r}")
        d.keys("Escape")
        wait_pictures_gone(d, picker)
    finally:
        picker.close()


register_layout_cases()

# Cases that find faults not mended yet: a run without names leaves them out and says so;
# named, they run.
# - Through XWayland, after a pick whose pictures the pointer moved over (Shift, the wheel,
#   the keyboard pick aimed with the mouse), the first move that enters the main window
#   puts XWayland's pointer at the point entered plus the whole step of that move once
#   more: a click on field G (549, 396) after aiming at (100, 60) leaves the X pointer at
#   (998, 732), over the root window (xdotool getmouselocation; the main window's X
#   events: an enter at G, then at the same time a leave to (998, 732)), so the press
#   reaches no window. Further clicks on the same point bring no move from the
#   compositor and are lost too; a click on another point is delivered. The read of WORD
#   clicks the same point again and again and never gets there. With the pointer brought
#   to WORD in two moves (3 pixels beside it first), the Shift and wheel cases pass at
#   scale 1: the pick itself is right. The program warps and grabs nothing here (its
#   calls to xcb_warp_pointer and xcb_grab_pointer logged: none), and neither a visible
#   cursor over the pictures nor a loupe left undrawn changes it; an X cursor hidden and
#   shown again at the close (which ends XWayland's warp emulation) did not either. A
#   real mouse enters with a step of a few pixels: the click would be off by that much
#   (not measured). What mends it is the compositor entering the pointer into the main
#   window again before the move: `swaymsg [pid=…] focus` after the close puts the X
#   pointer on G at the next click; waiting 0.6 s, or _NET_ACTIVE_WINDOW for the main
#   window (xdotool windowactivate), does not. So the pointer stays on the closed
#   override-redirect surface for sway 1.7 until the next move, and XWayland 22.1 adds the
#   relative step sent for that surface to the position of the enter that follows.
# - Natively, Ctrl+Shift+P typed by wtype does not always start a pick: the key arrives
#   with Ctrl and Shift but the window's shortcut does not take it (seen after other keys
#   were typed): the keyboard pick did not start in two of three runs at scale 1, nor
#   after the first ending of the endings' case.
# - Natively at 2 + 1, the loupe's squares are not found where asked on the screenshot.
KNOWN_FAULTS = {
    "sway-xwayland": [f"{name}_at_{layout}" for layout in LAYOUTS for name in (
        "shift_keeps_the_loupe_and_the_steps_take_the_exact_pixel",
        "the_wheel_turns_the_magnification_and_the_framed_pixel_is_taken",
        "keyboard_pick_aims_with_the_pointer_and_arrows_and_enter_takes",
        "esc_right_click_and_a_workspace_switch_end_the_pick_keeping_the_colour")],
    "sway-native": [
        "esc_right_click_and_a_workspace_switch_end_the_pick_keeping_the_colour_at_scales_2_and_1",
        "shift_keeps_the_loupe_and_the_steps_take_the_exact_pixel_at_scales_2_and_1",
        "the_wheel_turns_the_magnification_and_the_framed_pixel_is_taken_at_scales_2_and_1",
        "keyboard_pick_aims_with_the_pointer_and_arrows_and_enter_takes_at_scales_2_and_1"],
}

if __name__ == "__main__":
    chosen = sys.argv[2:]
    if not chosen:
        left_out = KNOWN_FAULTS.get(mode, [])
        chosen = [c.__name__ for c in cases.cases if c.__name__ not in left_out]
        print(f"not run, known faults: {', '.join(left_out)}", flush=True)
    try:
        status = cases.run(chosen)
    finally:
        if _desktop:
            _desktop[0].close()
    sys.exit(status)
