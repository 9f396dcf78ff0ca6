"""A press in the hue-saturation field holds the pointer inside the field until the
release; afterwards the pointer moves freely again. A press the program handles only after
its release holds nothing, and another program's refused grab does not let the pointer go."""

import os
import signal
import subprocess
import sys

from picker_e2e import (Cases, Picker, pointer, pointer_moves_freely, set_up_environment,
                        wait_for, xdo)

cases = Cases("confine")


def inside(point, rect):
    x, y = point
    left, top, width, height = rect
    return left <= x < left + width and top <= y < top + height


def field_box(picker):
    left, top = picker.screen_point(*Picker.FIELD_ORIGIN)
    return (left, top, 180, 100)


@cases.case
def a_drag_holds_the_pointer_in_its_box():
    with Picker() as picker:
        picker.show_palette()
        for origin, size, press, expected in (
                (Picker.FIELD_ORIGIN, (180, 100), (60, 0), ["120", "100", "100", "0", "255", "0", "65280"]),
                (Picker.BAR_ORIGIN, (24, 100), (5, 50), ["120", "100", "50", "0", "127", "0", "32512"])):
            left, top = picker.screen_point(*origin)
            box = (left, top, *size)
            picker.move_to(origin[0] + press[0], origin[1] + press[1])
            xdo("mousedown", 1)
            for far in ((0, 0), (1023, 767), (left + 500, top - 300)):
                xdo("mousemove", *far)
                wait_for(lambda: inside(pointer(), box), f"pointer held in {box}, not at {far}")
            xdo("mousemove", left + press[0], top + press[1])
            wait_for(lambda: pointer() == (left + press[0], top + press[1]), "pointer back")
            xdo("mouseup", 1)
            wait_for(pointer_moves_freely, "pointer free after the release")
            texts = picker.field_texts()
            assert texts == expected, f"{texts} != {expected}"
        assert picker.alive()


@cases.case
def a_press_handled_after_its_release_leaves_the_pointer_where_it_went():
    with Picker() as picker:
        picker.show_palette()
        before = picker.swatch_colour()
        picker.move_to(Picker.FIELD_ORIGIN[0] + 60, Picker.FIELD_ORIGIN[1] + 10)
        left, top, width, height = field_box(picker)
        away = (min(left + width + 300, 1000), max(top - 80, 5))
        # The program stands still while the user presses, leaves the field and lets go.
        os.kill(picker.process.pid, signal.SIGSTOP)
        try:
            xdo("mousedown", 1, "mousemove", *away, "mouseup", 1)
            wait_for(lambda: pointer() == away, f"the pointer at {away}")
        finally:
            os.kill(picker.process.pid, signal.SIGCONT)
        # The swatch is drawn after the press has been handled (and any grab made).
        picker.wait(lambda: picker.swatch_colour() != before, "the press taken")
        assert pointer() == away, f"the pointer was brought back to {pointer()}, not left at {away}"
        wait_for(pointer_moves_freely, "the pointer free")


@cases.case
def another_programs_refused_grab_leaves_the_pointer_held():
    with Picker() as picker:
        picker.show_palette()
        box = field_box(picker)
        picker.move_to(Picker.FIELD_ORIGIN[0] + 60, Picker.FIELD_ORIGIN[1] + 50)
        xdo("mousedown", 1)
        try:
            # The other program asks for the pointer again and again and is refused.
            grabber = subprocess.run([os.environ["XGRAB_BIN"]], stdin=subprocess.DEVNULL,
                                     capture_output=True, text=True, timeout=30)
            assert grabber.returncode == 1 and "could not be grabbed" in grabber.stderr, \
                f"the other program's grab was not refused: {grabber.returncode} {grabber.stderr}"
            for far in ((0, 0), (1023, 767), (box[0] + 500, box[1] - 300)):
                xdo("mousemove", *far)
                wait_for(lambda: inside(pointer(), box), f"pointer held in {box}, not at {far}")
        finally:
            xdo("mouseup", 1)
        wait_for(pointer_moves_freely, "pointer free after the release")


if __name__ == "__main__":
    set_up_environment()
    sys.exit(cases.run())
