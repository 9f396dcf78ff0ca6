"""The longer copy menu, driven with real input: Shift with a right click on the swatch and
Ctrl+Shift+F open it, each further form reaches the clipboard exactly as written out here
(worked out by hand: the sRGB curve, the OKLab matrices, the CSS colour names), and the colours
taken in the session are offered newest first and taken back through the menu, the contrast
lines under the further forms copy their ratios; a plain right click still shows the six
forms alone."""

import sys

from picker_e2e import (Cases, ImageWindow, Picker, clipboard, menu_texts, set_clipboard,
                        set_up_environment, word, xdo)

FIRST = (0x2A, 0x7F, 0x3C)
SECOND = (0xC8, 0x64, 0x0A)
PLACE = (700, 80)
SIZE = (160, 120)
WHITE, BLACK = (255, 255, 255), (0, 0, 0)

cases = Cases("moreforms")


# The longer menu's further forms, in menu order, of colours picked from the screen. The
# first has no CSS name, so its menu leaves that form out; coral has one.
CORAL = (0xFF, 0x7F, 0x50)
FURTHER_FORMS = {
    FIRST: [("CSS hexadecimal", "#2a7f3c"), ("CSS rgb", "rgb(42, 127, 60)"),
            ("CSS hsl", "hsl(133, 50.3%, 33.1%)"), ("CSS oklch", "oklch(53% 0.13 147.4)"),
            ("Hexadecimal integer", "0x2a7f3c"), ("Shader vector", "vec3(0.165, 0.498, 0.235)")],
    CORAL: [("CSS hexadecimal", "#ff7f50"), ("CSS rgb", "rgb(255, 127, 80)"),
            ("CSS hsl", "hsl(16, 100%, 65.7%)"), ("CSS oklch", "oklch(73.5% 0.168 40.2)"),
            ("Hexadecimal integer", "0xff7f50"), ("Shader vector", "vec3(1, 0.498, 0.314)"),
            ("CSS name", "coral")],
}


def word_text(picker):
    marker = "<unread>"
    set_clipboard(marker)
    picker.click(*Picker.FIELDS["WORD"])
    picker.keys("ctrl+a", "ctrl+c")
    return picker.wait(lambda: (lambda t: t if t != marker else None)(clipboard()),
                       "the WORD text on the clipboard")


def pick_at(picker, screen_point):
    picker.move_to(*Picker.SWATCH)
    xdo("mousedown", 1)
    xdo("mousemove", "--sync", *screen_point)
    xdo("mouseup", 1)


def choose(picker, open_menu, keys, what):
    """Opens a menu with `open_menu`, presses `keys` and waits until it has closed; the
    clipboard's text after it, or None when nothing was copied."""
    marker = "<nothing chosen>"
    set_clipboard(marker)
    before = picker.windows()
    open_menu()
    picker.wait(lambda: picker.windows() - before, f"the menu for {what}")
    picker.keys(*keys)
    picker.wait(lambda: not (picker.windows() - before), f"the menu closed after {what}")
    text = clipboard()
    return None if text == marker else text


def shift_right_click(picker):
    picker.move_to(*Picker.SWATCH)
    xdo("keydown", "shift", "click", 3, "keyup", "shift")


@cases.case
def further_forms_copy_what_the_form_code_writes():
    with ImageWindow("first", SIZE, PLACE, lambda x, y: FIRST) as first, Picker() as picker:
        pick_at(picker, first.point(SIZE[0] // 2, SIZE[1] // 2))
        assert word_text(picker) == word(*FIRST)
        forms = FURTHER_FORMS[FIRST]
        assert len(forms) == 6, forms  # no CSS name for this colour
        for index, (name, expected) in enumerate(forms):
            got = choose(picker, lambda: shift_right_click(picker),
                         ["Down"] * (6 + index + 1) + ["Return"], name)
            assert got == expected, f"{name}: {got!r} != {expected!r}"
        # Ctrl+Shift+F opens the same menu; the last further form is its 12th item.
        got = choose(picker, lambda: picker.keys("ctrl+shift+f"), ["Down"] * 12 + ["Return"],
                     "the shortcut")
        assert got == forms[-1][1], got


@cases.case
def named_colour_offers_its_css_name_last():
    with ImageWindow("coral", SIZE, PLACE, lambda x, y: CORAL) as coral, Picker() as picker:
        pick_at(picker, coral.point(SIZE[0] // 2, SIZE[1] // 2))
        assert word_text(picker) == word(*CORAL)
        for index, (name, expected) in enumerate(FURTHER_FORMS[CORAL]):
            got = choose(picker, lambda: shift_right_click(picker),
                         ["Down"] * (6 + index + 1) + ["Return"], name)
            assert got == expected, f"{name}: {got!r} != {expected!r}"


def wcag_ratio(a, b):
    """The WCAG 2 contrast ratio of two colours, as the WCAG text defines it."""
    def luminance(rgb):
        def linear(byte):
            c = byte / 255
            return c / 12.92 if c <= 0.04045 else ((c + 0.055) / 1.055) ** 2.4
        r, g, b = (linear(c) for c in rgb)
        return 0.2126 * r + 0.7152 * g + 0.0722 * b
    high, low = sorted((luminance(a), luminance(b)), reverse=True)
    return (high + 0.05) / (low + 0.05)


def ratio_text(ratio):
    """Two decimals rounded down, as copied: "4.19:1"."""
    hundredths = int(ratio * 100)
    return f"{hundredths // 100}.{hundredths % 100:02d}:1"


@cases.case
def contrast_lines_copy_the_ratio_against_the_colour_before_white_and_black():
    with ImageWindow("first", SIZE, PLACE, lambda x, y: FIRST) as first, \
            ImageWindow("second", SIZE, (PLACE[0], PLACE[1] + 200), lambda x, y: SECOND) as second, \
            Picker() as picker:
        pick_at(picker, first.point(10, 10))
        pick_at(picker, second.point(10, 10))
        assert word_text(picker) == word(*SECOND)
        # Six forms, the six further ones of SECOND (no CSS name), then the contrasts.
        expected = [ratio_text(wcag_ratio(SECOND, other)) for other in (FIRST, WHITE, BLACK)]
        assert expected == ["1.25:1", "3.97:1", "5.28:1"], expected
        for index, text in enumerate(expected):
            got = choose(picker, lambda: picker.keys("ctrl+shift+f"),
                         ["Down"] * (6 + 6 + index + 1) + ["Return"], f"contrast line {index + 1}")
            assert got == text, f"contrast line {index + 1}: {got!r} != {text!r}"
        assert word_text(picker) == word(*SECOND)


@cases.case
def plain_menu_still_shows_the_six_forms_alone():
    with Picker() as picker:
        six = menu_texts(16777215)
        # The seventh Down wraps round to the first item: there is no seventh.
        got = choose(picker, lambda: picker.click(*Picker.SWATCH, button=3),
                     ["Down"] * 7 + ["Return"], "the plain menu")
        assert got == six[0], got
        got = choose(picker, lambda: picker.keys("ctrl+shift+c"), ["Up", "Return"],
                     "the plain menu by its key")
        assert got == six[-1], got


@cases.case
def colours_taken_come_back_newest_first():
    with ImageWindow("first", SIZE, PLACE, lambda x, y: FIRST) as first, \
            ImageWindow("second", SIZE, (PLACE[0], PLACE[1] + 200), lambda x, y: SECOND) as second, \
            Picker() as picker:
        pick_at(picker, first.point(10, 10))
        assert word_text(picker) == word(*FIRST)
        pick_at(picker, second.point(10, 10))
        assert word_text(picker) == word(*SECOND)
        # Up from the menu's top reaches its last item: the oldest colour, the first pick.
        assert choose(picker, lambda: picker.keys("ctrl+shift+f"), ["Up", "Return"],
                      "the oldest colour") is None
        assert word_text(picker) == word(*FIRST)
        # The colour chosen moved to the top: the oldest is now the second pick.
        choose(picker, lambda: shift_right_click(picker), ["Up", "Return"], "the second pick")
        assert word_text(picker) == word(*SECOND)


if __name__ == "__main__":
    set_up_environment()
    sys.exit(cases.run())
