"""The loupe through AT-SPI, as a screen reader reads it: the swatch's action "Pick"
starts a pick from the keyboard, the loupe's name is the colour under the hot spot in the
swatch's words and follows the pointer, and Esc ends the pick with the colour kept. The
loupe's third line, the contrast of the pixel under the hot spot on the current colour, is
its description in words, and is drawn under the two colour lines. LC_ALL=de_DE.UTF-8 runs
the same (its figures stay plain digits).

Starts its own accessibility bus, as atspi_test.py does."""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import picker_e2e as e2e  # noqa: E402
from picker_e2e import (AccessiblePicker, Atspi, actions, children, do_action,  # noqa: E402
                        pump_events)

cases = e2e.Cases("loupe_atspi")

DESKTOP = (0xFF, 0x80, 0x00)
DESKTOP_SPOKEN = "#FF8000, red 255, green 128, blue 0, near dark orange"
WHITE_SPOKEN = "#FFFFFF, red 255, green 255, blue 255, white"

# A test pattern of three bands, each a colour whose contrast on the current colour the
# reference checkers give (the WCAG ratio, APCA's Lc of the band as text).
PATTERN_SIZE = (240, 60)
PATTERN_PLACE = (60, 560)
BANDS = [
    ((118, 118, 118), "contrast 4.54 to 1, AA, Lc 71"),  # on white
    ((255, 128, 0), "contrast 2.51 to 1, Lc 48"),  # 2.518: rounded down, no level
    ((0, 0, 0), "contrast 21.00 to 1, AAA, Lc 106"),
]
# The same bands on a current colour of 20, 40, 80: light text on a dark background.
DARK_CURRENT = (20, 40, 80)
ON_DARK = ["contrast 3.19 to 1, AA large, Lc -26", "contrast 5.75 to 1, AA, Lc -49",
           "contrast 1.44 to 1, Lc 0"]
# The loupe's layout in logical pixels: the squares end at 122, then three lines of 14.
LOUPE_SQUARES, LOUPE_LINE = 122, 14


def pattern_rgb(x, y):
    return BANDS[x * len(BANDS) // PATTERN_SIZE[0]][0]


def band_point(pattern, band):
    return pattern.point((2 * band + 1) * PATTERN_SIZE[0] // (2 * len(BANDS)), PATTERN_SIZE[1] // 2)


def third_line(loupe_wid):
    """The pixels of the loupe's third line, as the screen shows them."""
    x, y, width, _ = e2e.window_geometry(loupe_wid)
    shot = e2e.Screenshot()
    top = y + LOUPE_SQUARES + 2 * LOUPE_LINE
    return tuple(shot.pixel(x + dx, top + dy) for dy in range(LOUPE_LINE) for dx in range(width))


def loupe(picker):
    """The loupe's accessible: the application's top-level object named by a colour."""
    for child in children(picker.app):
        if child is not None and (child.get_name() or "").startswith("#"):
            return child
    return None


@cases.case
def pick_action_and_the_loupes_spoken_colour():
    e2e.run("xsetroot", "-solid", "#%02X%02X%02X" % DESKTOP)
    with AccessiblePicker() as picker:
        swatch = picker.swatch()
        assert "Pick" in actions(swatch), actions(swatch)
        for name in ("R", "G", "B"):  # the swatch white
            picker.type_into(name, "255")
        picker.wait_swatch((255, 255, 255))
        start_word = picker.field_text("WORD")
        x, y, width, height = picker.geometry()
        desktop_point = (x + width + 60, y + height + 60)
        e2e.move_pointer(desktop_point)
        do_action(swatch, "Pick")
        spoken = picker.wait(lambda: (pump_events(), loupe(picker))[1], "the loupe's accessible")
        picker.wait(lambda: spoken.get_name() == DESKTOP_SPOKEN,
                    f"the loupe named {DESKTOP_SPOKEN!r}")
        # Over the swatch (white): the name follows the pointer.
        e2e.xdo("mousemove", *picker.screen_point(*e2e.Picker.SWATCH_SAMPLE))
        picker.wait(lambda: spoken.get_name() == WHITE_SPOKEN, f"the loupe named {WHITE_SPOKEN!r}")
        e2e.xdo("key", "Escape")
        picker.wait(lambda: not spoken.get_state_set().contains(Atspi.StateType.SHOWING) or
                    loupe(picker) is None, "the loupe gone after Esc")
        assert picker.alive()
        assert picker.field_text("WORD") == start_word


@cases.case
def loupe_tells_the_contrast_of_its_pixel_on_the_current_colour():
    with e2e.ImageWindow("contrast-pattern", PATTERN_SIZE, PATTERN_PLACE, pattern_rgb) as pattern, \
            AccessiblePicker() as picker:
        swatch = picker.swatch()
        for current, words in (((255, 255, 255), [w for _, w in BANDS]), (DARK_CURRENT, ON_DARK)):
            for name, value in zip(("R", "G", "B"), current):
                picker.type_into(name, str(value))
            picker.wait_swatch(current)
            start_word = picker.field_text("WORD")
            e2e.move_pointer(band_point(pattern, 0))
            before = picker.windows()
            do_action(swatch, "Pick")
            spoken = picker.wait(lambda: (pump_events(), loupe(picker))[1], "the loupe's accessible")
            lines = []
            for band, expected in enumerate(words):
                e2e.xdo("mousemove", *band_point(pattern, band))
                described = {}

                def told():
                    pump_events()
                    described["last"] = (spoken.get_name(), spoken.get_description())
                    return described["last"][1] == expected
                try:
                    picker.wait(told, f"the loupe described as {expected!r}")
                except AssertionError as e:
                    raise AssertionError(f"{e}; told {described.get('last')!r}") from e
                loupe_wid = picker.wait(lambda: next(iter(picker.windows() - before), None),
                                        "the loupe's window")
                lines.append(picker.wait(lambda: (lambda line: line if any(
                    p[0] < 128 for p in line) else None)(third_line(loupe_wid)),
                    "dark text drawn in the third line"))
                # Another pixel of the same band: the same contrast, the same line.
                x, y = band_point(pattern, band)
                e2e.xdo("mousemove", x + 3, y + 3)
                picker.wait(lambda: third_line(loupe_wid) == lines[-1],
                            "the third line unchanged over the same colour")
            assert len(set(lines)) == len(lines), "each contrast draws a line of its own"
            e2e.xdo("key", "Escape")
            picker.wait(lambda: picker.windows() == before, "the loupe closed after Esc")
            assert picker.field_text("WORD") == start_word


if __name__ == "__main__":
    e2e.set_up_environment()
    # The bus first: the library would otherwise have the session bus start one for it.
    bus = e2e.start_accessibility_bus()
    Atspi.init()
    try:
        code = cases.run()
    finally:
        bus.terminate()
        bus.wait()
    sys.exit(code)
