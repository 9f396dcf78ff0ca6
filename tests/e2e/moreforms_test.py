"""The longer copy menu, driven with real input: Shift with a right click on the swatch and
Ctrl+Shift+F open it, each further form reaches the clipboard as the colour forms tool
(the program's own form code, which the browser test checks) writes it, and the colours
taken in the session are offered newest first and taken back through the menu; a plain
right click still shows the six forms alone."""

import os
import subprocess
import sys

from picker_e2e import (Cases, ImageWindow, Picker, clipboard, menu_texts, set_clipboard,
                        set_up_environment, word, xdo)

FIRST = (0x2A, 0x7F, 0x3C)
SECOND = (0xC8, 0x64, 0x0A)
PLACE = (700, 80)
SIZE = (160, 120)

cases = Cases("moreforms")


def tool_forms(rgb):
    """The longer menu's further forms of `rgb` as (name, text), empty ones left out."""
    out = subprocess.run([os.environ["COLOUR_FORMS_BIN"]], input="%d %d %d\n" % rgb,
                         capture_output=True, text=True, check=True).stdout
    rows = [line.split("\t") for line in out.splitlines()]
    return [(name, text) for _, name, text in rows[6:] if text]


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
        forms = tool_forms(FIRST)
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
