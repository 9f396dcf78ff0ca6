"""Pressing and dragging in the hue-saturation field and in the value bar: the colour
under the pointer becomes current at every move (seen in the swatch while the button is
still held), the boxes show their images and markers, and nothing happens without a
press."""

import sys

from picker_e2e import Cases, Picker, Screenshot, hsv_to_rgb, set_up_environment, word, xdo

cases = Cases("huesat")
FIELD_X, FIELD_Y = Picker.FIELD_ORIGIN
BAR_X, BAR_Y = Picker.BAR_ORIGIN


def drag(picker, origin, points, swatches):
    """Presses at the first point of a box, moves through the others and releases at the
    last; after each step the swatch must show the matching colour."""
    for index, ((x, y), rgb) in enumerate(zip(points, swatches)):
        sx, sy = picker.screen_point(origin[0] + x, origin[1] + y)
        xdo("mousemove", sx, sy, *(["mousedown", 1] if index == 0 else []))
        picker.wait_swatch(rgb)
    xdo("mouseup", 1)


@cases.case
def press_and_drag_in_the_field():
    with Picker() as picker:
        picker.show_palette()
        drag(picker, Picker.FIELD_ORIGIN, [(60, 0), (120, 0), (0, 0), (90, 50)],
             [(0, 255, 0), (0, 0, 255), (255, 0, 0), (127, 255, 255)])
        picker.wait_fields(["180", "50", "100", "127", "255", "255", word(127, 255, 255)])
        shot = Screenshot()
        # The bar shows hue 180 and saturation 0.5 at each row's value (row 30: 0.69).
        assert picker.client_pixel(BAR_X + 1, BAR_Y + 30, shot) == (87, 175, 175)
        # The field's marker sits on (90, 50): its right arm covers (96, 50); the old
        # place (0, 0) shows the image again, (6, 0) in hue 12 at saturation 0.99.
        assert picker.client_pixel(FIELD_X + 96, FIELD_Y + 50, shot) == (0, 0, 0)
        assert picker.client_pixel(FIELD_X + 6, FIELD_Y, shot) == hsv_to_rgb(12, 0.99, 1)


@cases.case
def press_and_drag_in_the_bar():
    with Picker() as picker:
        picker.show_palette()
        picker.click(FIELD_X + 60, FIELD_Y)
        picker.wait_swatch((0, 255, 0))
        # The bar's top row gives value 1.00 although it shows 0.99; the bottom row 0.01.
        drag(picker, Picker.BAR_ORIGIN, [(5, 50), (5, 0), (20, 99)],
             [(0, 127, 0), (0, 255, 0), (0, 2, 0)])
        picker.wait_fields(["120", "100", "1", "0", "2", "0", word(0, 2, 0)])
        # The bar did not move the field's marker: its arm still covers (66, 0).
        assert picker.client_pixel(FIELD_X + 66, FIELD_Y) == (0, 0, 0)


@cases.case
def images_and_markers_after_start_up():
    with Picker() as picker:
        picker.show_palette()
        shot = Screenshot()
        for point, rgb in (((0, 49), (255, 127, 127)), ((60, 49), (127, 255, 127)),
                           ((90, 0), (2, 255, 255)), ((179, 99), (255, 255, 255)),
                           ((6, 0), (0, 0, 0)), ((0, 6), (0, 0, 0))):  # the marker's arms
            got = picker.client_pixel(FIELD_X + point[0], FIELD_Y + point[1], shot)
            assert got == rgb, f"field {point}: {got} != {rgb}"
        for point, rgb in (((0, 0), (252, 0, 0)), ((23, 0), (252, 0, 0)), ((0, 99), (0, 0, 0)),
                           ((5, 0), (0, 0, 0)), ((11, 6), (0, 0, 0))):  # arms around (11, 0)
            got = picker.client_pixel(BAR_X + point[0], BAR_Y + point[1], shot)
            assert got == rgb, f"bar {point}: {got} != {rgb}"


@cases.case
def corner_presses_reach_their_limits():
    with Picker() as picker:
        picker.show_palette()
        picker.click(FIELD_X + 179, FIELD_Y + 99)  # hue 358 and saturation 0.01, not 0
        picker.wait_fields(["358", "1", "100", "255", "252", "252", word(255, 252, 252)])
        picker.click(BAR_X + 23, BAR_Y)
        picker.wait_fields({"V": "100", "R": "255"})


@cases.case
def moving_without_a_press_changes_nothing():
    with Picker() as picker:
        picker.show_palette()
        picker.type_into("R", "200")
        picker.wait_field("WORD", "200")
        moves = []
        for x, y in ((FIELD_X + 10, FIELD_Y + 10), (FIELD_X + 170, FIELD_Y + 90),
                     (BAR_X + 12, BAR_Y + 50), (BAR_X + 3, BAR_Y + 97)):
            moves += ["mousemove", *picker.screen_point(x, y)]
        xdo(*moves)
        picker.wait_swatch((200, 0, 0))
        picker.wait_fields(["0", "100", "78", "200", "0", "0", "200"])


if __name__ == "__main__":
    set_up_environment()
    sys.exit(cases.run())
