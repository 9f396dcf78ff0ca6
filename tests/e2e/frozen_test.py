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

Usage: frozen_test.py MODE [case...]; needs what wayland_test.py needs.
"""

import os
import sys

# The Wayland tests' mode for each of these, whose session and window they share.
WAYLAND_MODES = {"sway-xwayland": "xwayland-session", "sway-native": "native"}
mode = sys.argv[1] if len(sys.argv) > 1 else ""
if mode not in WAYLAND_MODES:
    sys.exit(f"usage: {sys.argv[0]} {'|'.join(WAYLAND_MODES)} [case...]")
sys.argv[1] = WAYLAND_MODES[mode]
import wayland_test  # noqa: E402
sys.argv[1] = mode
from capture_test import LAYOUTS, SIZE, arrange, home_files, pattern_pixel, read_ppm, write_png  # noqa: E402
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


class SwayDesktop:
    """Headless sway, with swaybg tiling the pattern on every output."""

    def __init__(self):
        self.session, _ = wayland_test.shared_session()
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
                lambda: self.pixel(name, *device) == pattern_pixel(*device), f"the pattern on {name}")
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
        self.session.swaymsg("workspace", "1")

    def home_files(self):
        return home_files(self.session)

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
    (Shift pressed and released on the way when `shift`)."""
    d.pointer.move(*picker.point(*Picker.SWATCH))
    d.pointer.down()
    d.pointer.move(point[0] + 30, point[1] - 30)
    wait_pictures(d, picker)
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


register_layout_cases()

if __name__ == "__main__":
    try:
        status = cases.run(sys.argv[2:])
    finally:
        if _desktop:
            _desktop[0].close()
    sys.exit(status)
