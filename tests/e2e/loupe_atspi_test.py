"""The loupe through AT-SPI, as a screen reader reads it: the swatch's action "Pick"
starts a pick from the keyboard, the loupe's name is the colour under the hot spot in the
swatch's words and follows the pointer, and Esc ends the pick with the colour kept.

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
