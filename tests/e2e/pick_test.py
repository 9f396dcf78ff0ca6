"""The swatch as an eyedropper and the copy menu, driven with real input: a left press on
the swatch and a release anywhere takes the colour of the device pixel under the pointer
(another program's window, the desktop, the picker itself, at scale factors 1 and 2); a
right or middle click takes nothing; the copy menu puts each of its six texts on the
clipboard."""

import atexit
import os
import subprocess
import sys
import tempfile

from picker_e2e import (COMPOSITING_WMS, Cases, ImageWindow, Picker, Screenshot, clipboard,
                        half_screen_monitors, menu_texts, run, set_clipboard, set_up_environment,
                        wait_for, word, xdo)

# The desktop is tiled with one-pixel columns in two colours, so that a pick one device
# pixel off shows at once.
EVEN_COLUMN = (0x12, 0x34, 0x56)
ODD_COLUMN = (0xAB, 0xCD, 0xEF)
# The other program's window: one flat colour.
OTHER_WINDOW = (0x2A, 0x7F, 0x3C)
OTHER_PLACE = (700, 80)
OTHER_SIZE = (160, 120)

cases = Cases("pick")
work = tempfile.mkdtemp()


# Where the compositor draws a background of its own over the root window, the desktop is
# a window of its own (as a file manager shows one), with the same tile.
desktop_window = []


def show_desktop_window():
    """Maps the desktop window with the column tile, once per run; it stays to the end."""
    if desktop_window:
        return
    hexes = ["%02X%02X%02X" % c for c in (EVEN_COLUMN, ODD_COLUMN)]
    process = subprocess.Popen([os.environ["XDESKTOP_BIN"], *hexes], stdin=subprocess.PIPE,
                               stdout=subprocess.PIPE, text=True)
    atexit.register(lambda: (process.stdin.close(), process.wait()))
    desktop_window.append(process)
    assert process.stdout.readline().strip() == "mapped", "the desktop window did not map"

    def tiled():
        shot = Screenshot()
        return (shot.pixel(10, 700), shot.pixel(11, 700)) == (EVEN_COLUMN, ODD_COLUMN)

    wait_for(tiled, "the desktop window drawn")


def tile_desktop():
    """Tiles the root window with the two column colours (an X bitmap two pixels wide)."""
    path = os.path.join(work, "columns.xbm")
    with open(path, "w") as f:
        f.write("#define columns_width 2\n#define columns_height 2\n"
                "static unsigned char columns_bits[] = {\n   0x01, 0x01};\n")
    hexes = ["#%02X%02X%02X" % c for c in (EVEN_COLUMN, ODD_COLUMN)]
    run("xsetroot", "-bitmap", path, "-fg", hexes[0], "-bg", hexes[1])
    if os.environ.get("PICKER_WM") in COMPOSITING_WMS:
        show_desktop_window()
    shot = Screenshot()
    assert (shot.pixel(10, 700), shot.pixel(11, 700)) == (EVEN_COLUMN, ODD_COLUMN), \
        "the desktop did not take the column pattern"


class OtherWindow(ImageWindow):
    """Another program's window of one flat colour; `middle` is its middle's screen pixel."""

    def __init__(self):
        super().__init__("pick-target", OTHER_SIZE, OTHER_PLACE, lambda x, y: OTHER_WINDOW)

    @property
    def middle(self):
        return self.point(OTHER_SIZE[0] // 2, OTHER_SIZE[1] // 2)


def scaled(point, scale):
    return tuple(int(v * scale) for v in point)


def word_text(picker, scale=1):
    """The WORD field's text, read as a user does (select, copy, read the clipboard)."""
    marker = "<unread>"
    set_clipboard(marker)
    picker.click(*scaled(Picker.FIELDS["WORD"], scale))
    picker.keys("ctrl+a", "ctrl+c")
    return picker.wait(lambda: (lambda t: t if t != marker else None)(clipboard()),
                       "the WORD text on the clipboard")


def pick_at(picker, screen_point, scale=1, button=1):
    """Presses `button` on the swatch, moves to `screen_point` and releases it there."""
    picker.move_to(*scaled(Picker.SWATCH, scale))
    xdo("mousedown", button)
    xdo("mousemove", "--sync", *screen_point)
    xdo("mouseup", button)


@cases.case
def release_over_another_window_the_desktop_and_the_picker_takes_that_pixel():
    tile_desktop()
    with OtherWindow() as other, Picker() as picker:
        x, y, width, height = picker.geometry()
        below = y + height + 40
        own_label = picker.screen_point(3, 3)  # the window's own background beside the address
        targets = [("the picker itself", own_label, Screenshot().pixel(*own_label)),
                   ("desktop, even column", (100, below), EVEN_COLUMN),
                   ("desktop, odd column", (101, below), ODD_COLUMN),
                   ("other window", other.middle, OTHER_WINDOW)]
        for what, point, rgb in targets:
            pick_at(picker, point)
            got = word_text(picker)
            assert got == word(*rgb), f"{what}: WORD {got}, expected {word(*rgb)} {rgb}"
        # A click without moving takes the swatch's own pixel under the pointer. The swatch
        # shows white typed in with hue 200: only a pick rewrites the hue (to 0).
        picker.type_into("S", "0")
        picker.type_into("V", "100")
        picker.type_into("H", "200")
        picker.wait_fields({"H": "200", "S": "0", "V": "100", "WORD": "16777215"})
        picker.wait_swatch((255, 255, 255))
        picker.click(*Picker.SWATCH_SAMPLE)
        picker.wait_fields({"H": "0", "S": "0", "V": "100", "WORD": "16777215"})


@cases.case
def right_and_middle_clicks_take_nothing():
    tile_desktop()
    with Picker() as picker:
        _, y, _, height = picker.geometry()
        pick_at(picker, (300, y + height + 40))
        assert word_text(picker) == word(*EVEN_COLUMN)
        # Middle: press on the swatch, release over the other column.
        pick_at(picker, (301, y + height + 40), button=2)
        assert word_text(picker) == word(*EVEN_COLUMN)
        # Right: the menu opens on the press and stays open after a release over the other
        # column; Esc leaves it without a choice. The pointer stays over the odd column
        # throughout: had the button taken the pixel under it, WORD would hold that colour.
        before = picker.windows()
        picker.move_to(*Picker.SWATCH)
        xdo("mousedown", 3)
        picker.wait(lambda: picker.windows() - before, "the copy menu")
        xdo("mousemove", "--sync", 301, y + height + 40)
        xdo("mouseup", 3)
        assert picker.windows() - before, "the copy menu closed on the release"
        picker.keys("Escape")
        picker.wait(lambda: not (picker.windows() - before), "the copy menu closed")
        got = word_text(picker)
        assert got == word(*EVEN_COLUMN), f"the right button took a colour: WORD {got}"
        # A click in place: the menu opens on the press; Esc leaves it without a choice.
        picker.click(*Picker.SWATCH, button=3)
        picker.wait(lambda: picker.windows() - before, "the copy menu")
        picker.keys("Escape")
        picker.wait(lambda: not (picker.windows() - before), "the copy menu closed")
        assert word_text(picker) == word(*EVEN_COLUMN)


def check_menu(picker, value):
    for index, expected in enumerate(menu_texts(value)):
        marker = "<nothing chosen>"
        set_clipboard(marker)
        before = picker.windows()
        picker.click(*Picker.SWATCH, button=3)
        picker.wait(lambda: picker.windows() - before, "the copy menu")
        picker.keys(*(["Down"] * (index + 1)), "Return")
        got = picker.wait(lambda: (lambda t: t if t != marker else None)(clipboard()),
                          f"item {index + 1} on the clipboard")
        assert got == expected, f"item {index + 1}: {got!r} != {expected!r}"
        picker.wait(lambda: not (picker.windows() - before), "the copy menu closed")


@cases.case
def copy_menu_copies_each_text_of_the_current_colour():
    with OtherWindow() as other, Picker() as picker:
        check_menu(picker, 16777215)  # before any change: the texts of white
        pick_at(picker, other.middle)
        assert word_text(picker) == word(*OTHER_WINDOW)
        check_menu(picker, int(word(*OTHER_WINDOW)))


@cases.case
def scaled_desktop_picks_the_device_pixel_under_the_pointer():
    tile_desktop()
    env = dict(os.environ, QT_SCALE_FACTOR="2")
    with Picker(env=env) as picker:
        _, y, width, height = picker.geometry()
        assert width == 440, f"the window is {width} pixels wide, not scaled"
        # Each pick expects another colour than the one before: a failed read keeps it.
        for x, rgb in ((201, ODD_COLUMN), (200, EVEN_COLUMN), (203, ODD_COLUMN)):
            pick_at(picker, (x, y + height + 41), scale=2)
            got = word_text(picker, scale=2)
            assert got == word(*rgb), f"x={x}: WORD {got}, expected {word(*rgb)}"


@cases.case
def second_monitor_at_another_scale_gives_its_device_pixels():
    tile_desktop()
    # Two monitors on the one X screen; the right one is shown at twice the size.
    with half_screen_monitors("left", "right"):
        env = dict(os.environ, QT_SCREEN_SCALE_FACTORS="left=1;right=2")
        with Picker(env=env) as picker:
            x, y, width, height = picker.geometry()
            assert x + width <= 512, f"the window is not on the left monitor: {x}, {width}"
            # Each pick expects another colour than the one before: a failed read keeps it.
            for point, rgb in (((700, 500), EVEN_COLUMN), ((1023, 767), ODD_COLUMN),
                               ((510, 500), EVEN_COLUMN), ((701, 500), ODD_COLUMN)):
                pick_at(picker, point)
                got = word_text(picker)
                assert got == word(*rgb), f"{point}: WORD {got}, expected {word(*rgb)}"


if __name__ == "__main__":
    set_up_environment()
    sys.exit(cases.run())
