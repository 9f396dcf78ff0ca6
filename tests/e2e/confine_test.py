"""A press in the hue-saturation field holds the pointer inside the field until the
release; afterwards the pointer moves freely again."""

import sys

from picker_e2e import Picker, pointer, pointer_moves_freely, set_up_environment, wait_for, xdo


def inside(point, rect):
    x, y = point
    left, top, width, height = rect
    return left <= x < left + width and top <= y < top + height


def main():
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
    print("confine: 1 passed, 0 failed")


if __name__ == "__main__":
    set_up_environment()
    sys.exit(main())
