"""Aiming the pick, driven with real input and read from the screen: a window shows a
pattern whose every device pixel has a colour of its own; a drag from the swatch with
Shift held shows the loupe, whose enlarged squares are the pattern's pixels around the hot
spot; Shift+arrows move the pointer by one device pixel and the release takes the framed
pixel; without Shift no window maps; near every edge and corner of the screen the loupe
stays on it and off the hot spot; Ctrl+Shift+P, arrows and Enter (or a left click) pick
from the keyboard, Esc leaves the colour and the picker as they were. QT_SCALE_FACTOR or
PICKER_XFT_DPI (Xft.dpi) in the environment runs the same at another scale."""

import math
import os
import subprocess
import sys

from picker_e2e import (Cases, ImageWindow, Picker, ScreenArea, Screenshot,
                        half_screen_monitors, managed_windows, move_pointer, pointer, set_up_environment,
                        window_geometry, window_viewable, word, xdo)

cases = Cases("loupe")

XFT_DPI = os.environ.get("PICKER_XFT_DPI")
SCALE = int(XFT_DPI) / 96 if XFT_DPI else float(os.environ.get("QT_SCALE_FACTOR", "1"))
SCREEN = (1024, 768)

# The loupe's layout in logical pixels: 15 x 15 squares of 8, inside a 1-pixel border.
RADIUS = 7
CELL = 8
BORDER = 1

# The pattern: pixel (x, y) is red x, green y, blue a mix of both, so that every pixel of
# it differs from its neighbours in at least two channels.
PATTERN_SIZE = 200
PATTERN_PLACE = (560, 160)


def pattern_rgb(x, y):
    return (x + 20, y + 30, (x * 5 + y * 3) & 0xFF)


class PatternWindow(ImageWindow):
    """Another program's window showing the pattern unscaled."""

    def __init__(self):
        super().__init__("loupe-pattern", (PATTERN_SIZE, PATTERN_SIZE), PATTERN_PLACE,
                         pattern_rgb, probes=((0, 0), (57, 91), (199, 199)))


class ScaledPicker(Picker):
    """The picker with client points in logical pixels at the scale of the environment."""

    def __init__(self, env=None):
        if XFT_DPI:
            # The toolkit reads the desktop's font resolution when it starts.
            subprocess.run(["xrdb", "-merge"], input=f"Xft.dpi: {XFT_DPI}\n", text=True,
                           check=True)
        super().__init__(env=env)
        xdo("windowmove", "--sync", self.wid, 20, 20)
        self.wait(lambda: self.geometry()[:2] != (0, 0), "the window moved")

    def screen_point(self, client_x, client_y):
        x, y, _, _ = self.geometry()
        return x + math.floor((client_x + 0.5) * SCALE), y + math.floor((client_y + 0.5) * SCALE)

    def loupe(self, before):
        """The loupe's window id: the program's window that is new since `before`."""
        new = self.windows() - before
        for wid in new:
            if window_viewable(wid):
                return wid
        return None


def square_point(loupe_origin, dx, dy, scale=SCALE):
    """The device pixel at the middle of the loupe's square for offset (dx, dy)."""
    ox, oy = loupe_origin
    half = CELL / 2
    return (ox + math.floor((BORDER + (dx + RADIUS) * CELL + half) * scale),
            oy + math.floor((BORDER + (dy + RADIUS) * CELL + half) * scale))


# What the loupe shows for a pixel off the pointer's screen.
NO_PIXEL = (128, 128, 128)


def loupe_mismatches(loupe_wid, hot, truth, shot=None, scale=SCALE, screen=(0, 0) + SCREEN):
    """The squares of the loupe that do not show `truth` (a screenshot without the loupe
    over the block) around `hot`; squares for pixels off `screen` (left, top, width,
    height: the pointer's screen) must show NO_PIXEL."""
    shot = shot or Screenshot()
    origin = window_geometry(loupe_wid)[:2]
    left, top, width, height = screen
    wrong = []
    for dy in range(-RADIUS, RADIUS + 1):
        for dx in range(-RADIUS, RADIUS + 1):
            x, y = hot[0] + dx, hot[1] + dy
            point = square_point(origin, dx, dy, scale)
            if not (0 <= point[0] < SCREEN[0] and 0 <= point[1] < SCREEN[1]):
                wrong.append(((dx, dy), "square off the screen", point))
                continue
            got = shot.pixel(*point)
            on_screen = left <= x < left + width and top <= y < top + height
            expected = truth.pixel(x, y) if on_screen else NO_PIXEL
            if got != expected:
                wrong.append(((dx, dy), got, expected))
    return wrong


def wait_loupe_shows(picker, before, hot, truth, **where):
    """Waits until the loupe is mapped and shows the block around `hot`; its window id."""
    state = {}

    def right():
        wid = picker.loupe(before)
        if not wid:
            return None
        state["wrong"] = loupe_mismatches(wid, hot, truth, **where)
        return wid if not state["wrong"] else None

    try:
        return picker.wait(right, f"the loupe showing the pixels around {hot}")
    except AssertionError as e:
        raise AssertionError(f"{e}; squares wrong (offset, shown, on screen): "
                             f"{state.get('wrong', [])[:6]}") from e


def check_placement(wid, hot, screen=(0, 0) + SCREEN):
    x, y, width, height = window_geometry(wid)
    left, top, screen_width, screen_height = screen
    assert x >= left and y >= top and x + width <= left + screen_width and \
        y + height <= top + screen_height, \
        f"hot spot {hot}: the loupe {x, y, width, height} leaves the screen {screen}"
    block = (hot[0] - RADIUS, hot[1] - RADIUS, hot[0] + RADIUS + 1, hot[1] + RADIUS + 1)
    overlaps = x < block[2] and block[0] < x + width and y < block[3] and block[1] < y + height
    assert not overlaps, f"hot spot {hot}: the loupe {x, y, width, height} covers its pixels"


def drag_from_swatch(picker):
    picker.move_to(*Picker.SWATCH)
    xdo("mousedown", 1)


@cases.case
def shift_drag_shows_the_pixels_and_arrows_step_one_device_pixel():
    with PatternWindow() as pattern, ScaledPicker() as picker:
        truth = Screenshot()
        before = picker.windows()
        hot = pattern.point(100, 80)
        drag_from_swatch(picker)
        try:
            move_pointer(hot)
            # Without Shift: the drag maps no window at all.
            assert picker.windows() == before, "a window mapped during a drag without Shift"
            xdo("keydown", "shift")
            wid = wait_loupe_shows(picker, before, hot, truth)
            check_placement(wid, hot)
            # Shift+arrows: one device pixel each, the loupe following.
            for key, step in (("Right", (1, 0)), ("Right", (1, 0)), ("Down", (0, 1)),
                              ("Left", (-1, 0)), ("Down", (0, 1))):
                xdo("key", key)
                hot = (hot[0] + step[0], hot[1] + step[1])
                picker.wait(lambda: pointer() == hot, f"the pointer at {hot} after {key}")
            wait_loupe_shows(picker, before, hot, truth)
            # Releasing Shift hides the loupe; pressing it again shows it again.
            xdo("keyup", "shift")
            picker.wait(lambda: not window_viewable(wid), "the loupe hidden with Shift released")
            xdo("keydown", "shift")
            wait_loupe_shows(picker, before, hot, truth)
        finally:
            xdo("mouseup", 1)
            xdo("keyup", "shift")
        picker.wait(lambda: not window_viewable(wid), "the loupe closed at the release")
        expected = pattern.rgb_at(hot)
        assert hot == pattern.point(101, 82)
        got = picker.field_text("WORD")
        assert got == word(*expected), f"WORD {got}, expected the framed {expected}"


# How far beside the loupe the screen must stay as it was: wider than the shadow a
# compositor draws around a window (mutter's reaches 19 pixels).
SHADOW_BAND = 32
# A flat window that holds the loupe and that band (its own shadow, outside it, changes
# with the focus).
SURROUND_SIZE = (320, 320)
SURROUND_RGB = (200, 200, 200)


@cases.case
def loupe_leaves_the_screen_beside_it_as_it_was():
    # A compositor's shadow around the loupe would darken the pixels beside it, and the
    # loupe, placed a few pixels off the hot spot, would show its own shadow.
    with ImageWindow("loupe-surround", SURROUND_SIZE, (480, 120), lambda x, y: SURROUND_RGB) \
            as surround, ScaledPicker() as picker:
        hot = surround.point(60, 40)
        before = picker.windows()
        drag_from_swatch(picker)
        try:
            move_pointer(hot)
            xdo("keydown", "shift")
            wid = picker.wait(lambda: picker.loupe(before), "the loupe")
            x, y, width, height = window_geometry(wid)
            band = (x - SHADOW_BAND, y - SHADOW_BAND, width + 2 * SHADOW_BAND,
                    height + 2 * SHADOW_BAND)
            assert surround.point(0, 0) <= band[:2] and \
                (band[0] + band[2], band[1] + band[3]) <= surround.point(*SURROUND_SIZE), \
                f"the band {band} beside the loupe leaves the flat window"
            drawn = Screenshot(window=wid)

            def shown():
                # The screen shows the loupe as it draws itself (a compositor may fade it in).
                area = ScreenArea(*band)
                corners = ((0, 0), (width - 1, 0), (0, height - 1), (width - 1, height - 1))
                return area if all(area.pixel(x + px, y + py) == drawn.pixel(px, py)
                                   for px, py in corners) else None

            area = picker.wait(shown, "the screen showing the loupe")
        finally:
            xdo("keyup", "shift")
            xdo("mouseup", 1)
        picker.wait(lambda: not window_viewable(wid), "the loupe closed at the release")

        def gone():
            # The loupe's corner shows the pattern again.
            later = ScreenArea(*band)
            return later if later.pixel(x, y) != area.pixel(x, y) else None

        without = picker.wait(gone, "the screen without the loupe")
        changed = [(px, py) for py in range(band[1], band[1] + band[3])
                   for px in range(band[0], band[0] + band[2])
                   if not (x <= px < x + width and y <= py < y + height)
                   and area.pixel(px, py) != without.pixel(px, py)]
        assert not changed, (f"{len(changed)} pixels beside the loupe {x, y, width, height} "
                             f"changed while it showed, e.g. {changed[:4]}")


@cases.case
def drag_without_shift_picks_as_before_and_maps_nothing():
    with PatternWindow() as pattern, ScaledPicker() as picker:
        before = picker.windows()
        hot = pattern.point(30, 40)
        drag_from_swatch(picker)
        try:
            move_pointer(hot)
            # Arrows without Shift do not move the pointer.
            xdo("key", "Right")
            assert pointer() == hot
            assert picker.windows() == before, "a window mapped during a drag without Shift"
        finally:
            xdo("mouseup", 1)
        assert picker.field_text("WORD") == word(*pattern.rgb_at(hot))
        assert picker.windows() == before


@cases.case
def loupe_stays_on_the_screen_and_off_the_hot_spot_at_edges_and_corners():
    w, h = SCREEN
    targets = [(0, 0), (w - 1, 0), (0, h - 1), (w - 1, h - 1), (w // 2, 0), (w // 2, h - 1),
               (0, h // 2), (w - 1, h // 2), (w - 40, h - 60)]
    with ScaledPicker() as picker:
        before = picker.windows()
        drag_from_swatch(picker)
        try:
            xdo("keydown", "shift")
            for hot in targets:
                move_pointer(hot)

                def placed():
                    wid = picker.loupe(before)
                    if not wid:
                        return None
                    check_placement(wid, hot)
                    # The centre square shows the pixel under the hot spot.
                    shot = Screenshot()
                    origin = window_geometry(wid)[:2]
                    return wid if shot.pixel(*square_point(origin, 0, 0)) == shot.pixel(*hot) \
                        else None

                # The loupe may still be where the last hot spot put it: wait for the move.
                last = {}

                def settled():
                    try:
                        return placed()
                    except AssertionError as e:
                        last["error"] = e
                        return None

                try:
                    picker.wait(settled, f"the loupe beside {hot}")
                except AssertionError:
                    raise last.get("error") or AssertionError(f"no loupe beside {hot}")
        finally:
            xdo("keyup", "shift")
            xdo("mouseup", 1)


@cases.case
def keyboard_pick_with_arrows_enter_click_and_esc():
    with PatternWindow() as pattern, ScaledPicker() as picker:
        truth = Screenshot()
        before = picker.windows()
        start_word = picker.field_text("WORD")
        # Enter takes the pixel under the hot spot after arrow steps (Ctrl: ten).
        hot = pattern.point(50, 60)
        move_pointer(hot)
        picker.activate()
        picker.keys("ctrl+shift+p")
        wid = wait_loupe_shows(picker, before, hot, truth)
        check_placement(wid, hot)
        for key, step in (("Right", (1, 0)), ("Down", (0, 1)), ("ctrl+Right", (10, 0)),
                          ("ctrl+Down", (0, 10)), ("Up", (0, -1))):
            xdo("key", key)
            hot = (hot[0] + step[0], hot[1] + step[1])
            picker.wait(lambda: pointer() == hot, f"the pointer at {hot} after {key}")
        wait_loupe_shows(picker, before, hot, truth)
        xdo("key", "Return")
        picker.wait(lambda: not window_viewable(wid), "the loupe closed by Enter")
        assert hot == pattern.point(61, 70)
        taken = picker.field_text("WORD")
        assert taken == word(*pattern.rgb_at(hot)), f"Enter took {taken}"
        assert taken != start_word

        # Esc ends the pick, keeps the colour and the picker.
        move_pointer(pattern.point(120, 130))
        picker.activate()
        picker.keys("ctrl+shift+p")
        wait_loupe_shows(picker, before, pattern.point(120, 130), truth)
        xdo("key", "Left", "Escape")
        picker.wait(lambda: not window_viewable(wid), "the loupe closed by Esc")
        assert picker.alive(), "Esc during the pick closed the picker"
        assert picker.field_text("WORD") == taken, "Esc changed the colour"

        # A left click takes the pixel under the pointer, moved by the mouse.
        move_pointer(pattern.point(10, 10))
        picker.activate()
        picker.keys("ctrl+shift+p")
        wait_loupe_shows(picker, before, pattern.point(10, 10), truth)
        xdo("mousemove", *pattern.point(150, 20))
        wait_loupe_shows(picker, before, pattern.point(150, 20), truth)
        xdo("click", 1)
        picker.wait(lambda: not window_viewable(wid), "the loupe closed by the click")
        assert picker.field_text("WORD") == word(*pattern.rgb_at(pattern.point(150, 20)))
        # Leaving the block: Esc closes the picker as it always did (checked on exit).


@cases.case
def keyboard_pick_refused_while_another_program_holds_the_pointer():
    grabber = subprocess.Popen([os.environ["XGRAB_BIN"]], stdin=subprocess.PIPE,
                               stdout=subprocess.PIPE, text=True)
    try:
        assert grabber.stdout.readline().strip() == "held", "the other program holds nothing"
        with ScaledPicker() as picker:
            before = picker.windows()
            picker.activate()
            picker.keys("ctrl+shift+p")
            # The program's error box, and no loupe.
            def new_windows():
                return [w for w in picker.windows() - before if window_viewable(w)]

            def error_box():
                managed = managed_windows() or set()
                return next((w for w in new_windows() if int(w) in managed), None)

            box = picker.wait(error_box, "the error box")
            assert new_windows() == [box], f"windows besides the error box: {new_windows()}"
            xdo("windowactivate", "--sync", box)
            xdo("key", "Return")
            picker.wait(lambda: not new_windows(), "the error box closed")
            # Nothing changed: the colour is the starting white, and once the pointer is
            # free the key picks again.
            grabber.stdin.close()
            grabber.wait()
            assert picker.field_text("WORD") == word(255, 255, 255)
            move_pointer((500, 600))
            picker.activate()
            picker.keys("ctrl+shift+p")
            picker.wait(lambda: new_windows(), "the loupe")
            xdo("key", "Escape")
            picker.wait(lambda: not new_windows(), "the loupe closed")
    finally:
        if grabber.poll() is None:
            grabber.stdin.close()
            grabber.wait()


@cases.case
def second_monitor_at_another_scale_shows_its_device_pixels():
    # Two monitors on the one X screen; the right one is shown at twice the size.
    left, right = (0, 0, 512, 768), (512, 0, 512, 768)
    with half_screen_monitors("left", "right"):
        env = dict(os.environ, QT_SCREEN_SCALE_FACTORS="left=1;right=2")
        with PatternWindow() as pattern, ScaledPicker(env=env) as picker:
            truth = Screenshot()
            before = picker.windows()
            picker.move_to(*Picker.SWATCH)
            xdo("mousedown", 1)
            try:
                xdo("keydown", "shift")
                # On the scaled monitor: squares of 16 device pixels, on that monitor; at
                # its left edge the pixels of the other monitor are not shown.
                for hot, screen, scale in ((pattern.point(100, 50), right, 2),
                                           ((514, 300), right, 2),
                                           ((509, 300), left, 1),
                                           ((1023, 767), right, 2)):
                    move_pointer(hot)
                    wid = wait_loupe_shows(picker, before, hot, truth, scale=scale,
                                           screen=screen)
                    check_placement(wid, hot, screen)
                # A step of one device pixel on the scaled monitor.
                hot = pattern.point(100, 50)
                move_pointer(hot)
                wait_loupe_shows(picker, before, hot, truth, scale=2, screen=right)
                xdo("key", "Left")
                hot = (hot[0] - 1, hot[1])
                picker.wait(lambda: pointer() == hot, f"the pointer at {hot}")
                wait_loupe_shows(picker, before, hot, truth, scale=2, screen=right)
            finally:
                xdo("keyup", "shift")
                xdo("mouseup", 1)
            # The release took the framed pixel.
            picker.wait_field("WORD", word(*pattern.rgb_at(hot)))


if __name__ == "__main__":
    set_up_environment()
    sys.exit(cases.run())
