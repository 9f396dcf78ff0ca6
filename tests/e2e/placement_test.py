"""Where the window manager shows the program's windows and who has the keyboard: the
main window's outer frame centred on the screen and the About window's on the work
area's size, each within a pixel; the keyboard back in the main window as soon as the
About window closes. Run under several window managers (with-x.sh --wm NAME), and at
the scale QT_SCALE_FACTOR gives."""

import math
import os
import re
import sys

from picker_e2e import Cases, Picker, run, set_up_environment, window_geometry, xdo

cases = Cases("placement")
WM = os.environ.get("PICKER_WM", "none")
SCALE = float(os.environ.get("QT_SCALE_FACTOR", "1"))
# The program places its windows in logical pixels: one of them is the tolerance.
TOLERANCE = max(1, math.ceil(SCALE))


class ScaledPicker(Picker):
    """The picker with client points given in logical pixels, each taken at the device
    pixel that holds its centre."""

    def screen_point(self, client_x, client_y):
        x, y, _, _ = self.geometry()
        return x + math.floor((client_x + 0.5) * SCALE), y + math.floor((client_y + 0.5) * SCALE)


def numbers(xprop_output):
    """The numbers of an xprop line (decimal, or hexadecimal window ids)."""
    if "=" not in xprop_output and "#" not in xprop_output:
        return []
    values = re.split("[=#]", xprop_output, maxsplit=1)[1]
    return [int(v, 0) for v in re.findall(r"0x[0-9a-fA-F]+|-?\d+", values)]


def cardinals(wid, prop):
    """A window's 32-bit property as a list of numbers, empty when it has none."""
    return numbers(run("xprop", "-id", wid, "-notype", prop, check=False))


def root_cardinals(prop):
    return numbers(run("xprop", "-root", "-notype", prop, check=False))


def outer_frame(wid):
    """The window's outer frame on the screen as (left, top, width, height): the client
    area with the frame the window manager reports around it, or, from one that reports
    none, the window manager's own window that holds the client."""
    x, y, width, height = window_geometry(wid)
    extents = cardinals(wid, "_NET_FRAME_EXTENTS")
    if len(extents) == 4:
        left, right, top, bottom = extents
        return x - left, y - top, width + left + right, height + top + bottom
    window, root = wid, None
    while True:
        tree = run("xwininfo", "-children", "-id", window)
        root = re.search(r"Root window id: (0x[0-9a-f]+)", tree).group(1)
        parent = re.search(r"Parent window id: (0x[0-9a-f]+)", tree).group(1)
        if parent == root:
            break
        window = parent
    info = run("xwininfo", "-id", window)
    value = lambda key: int(re.search(key + r":\s+(-?\d+)", info).group(1))
    border = value("Border width")
    return (value("Absolute upper-left X") - border, value("Absolute upper-left Y") - border,
            value("Width") + 2 * border, value("Height") + 2 * border)


def screen_size():
    info = run("xwininfo", "-root")
    return tuple(int(re.search(key + r":\s+(\d+)", info).group(1)) for key in ("Width", "Height"))


def assert_centred(what, frame, area_width, area_height):
    left, top, width, height = frame
    # Integer halves truncated toward zero, as the program computes them.
    expected = (int((area_width - width) / 2), int((area_height - height) / 2))
    assert abs(left - expected[0]) <= TOLERANCE and abs(top - expected[1]) <= TOLERANCE, (
        f"{WM} at scale {SCALE:g}: {what}'s frame {frame} is not centred at {expected} "
        f"in {area_width} x {area_height}")


def active_window():
    values = root_cardinals("_NET_ACTIVE_WINDOW")
    return values[0] if values else None


@cases.case
def main_window_frame_centred_on_the_screen():
    with ScaledPicker() as picker:
        # The window manager may still be settling the frame: wait for the first one
        # that is centred, and report the last one seen otherwise.
        last = []

        def centred():
            last[:] = [outer_frame(picker.wid)]
            try:
                assert_centred("the main window", last[0], *screen_size())
                return True
            except AssertionError:
                return False

        try:
            picker.wait(centred, "the main window centred")
        except AssertionError:
            assert_centred("the main window", last[0], *screen_size())


def assert_about_centred_on_the_work_area(picker):
    about = picker.open_about()
    area = root_cardinals("_NET_WORKAREA")[:4] or [0, 0, *screen_size()]
    last = []

    def centred():
        last[:] = [outer_frame(about)]
        try:
            assert_centred("the About window", last[0], area[2], area[3])
            return True
        except AssertionError:
            return False

    try:
        picker.wait(centred, "the About window centred")
    except AssertionError:
        assert_centred("the About window", last[0], area[2], area[3])
    picker.close_about("a")


@cases.case
def about_window_frame_centred_on_the_work_area():
    with ScaledPicker() as picker:
        assert_about_centred_on_the_work_area(picker)


@cases.case
def about_window_stays_on_the_work_area_when_the_main_window_has_moved():
    # A window manager that centres a dialog on its parent would follow the main window.
    with ScaledPicker() as picker:
        xdo("windowmove", "--sync", picker.wid, "300", "450")
        # Centred, its frame's left side is at 402 on this screen.
        picker.wait(lambda: outer_frame(picker.wid)[0] < 350, "the main window moved")
        assert_about_centred_on_the_work_area(picker)


@cases.case
def keyboard_back_in_the_main_window_after_about_closes():
    with ScaledPicker() as picker:
        for key, digit in (("a", "7"), ("Escape", "5")):
            # H's whole text selected: a digit typed later replaces it.
            picker.focus_field("H")
            picker.keys("ctrl+a")
            about = picker.open_about()
            xdo("windowactivate", "--sync", about)
            picker.close_about(key)
            picker.wait(lambda: active_window() == int(picker.wid),
                        "the main window active again")
            # The main window is not activated from here: typed keys must reach its field.
            picker.keys(digit)
            picker.wait_field("H", digit)
        picker.keys("Escape")
        code = picker.wait_exit("the program to end on Esc")
        assert code == 0, code


if __name__ == "__main__":
    set_up_environment()
    sys.exit(cases.run())
