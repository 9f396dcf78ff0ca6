"""The palette grid: a click, a drag and the navigation keys make the colour of the cell
reached current; the current cell carries a black frame; a press holds the pointer on
the cells until the release."""

import sys

from picker_e2e import (Cases, Picker, Screenshot, pointer, pointer_moves_freely,
                        set_up_environment, word, xdo)

cases = Cases("palette")


def cell_rgb(col, row):
    """Cell (c, r) holds red level c div 6, green level c mod 6 and blue level r."""
    return (51 * (col // 6), 51 * (col % 6), 51 * row)


def cell_word(col, row):
    return word(*cell_rgb(col, row))


def cell_pixels(picker, col, row, shot):
    """(a pixel of the cell's border, its centre pixel)."""
    x = Picker.GRID_ORIGIN[0] + Picker.CELL * col
    y = Picker.GRID_ORIGIN[1] + Picker.CELL * row
    return picker.client_pixel(x, y, shot), picker.client_pixel(x + 2, y + 2, shot)


def assert_framed(picker, col, row, framed=True):
    edge, inside = cell_pixels(picker, col, row, Screenshot())
    assert inside == cell_rgb(col, row), (col, row, inside)
    assert (edge == (0, 0, 0)) == framed, f"cell ({col}, {row}) edge {edge}, framed: {framed}"


@cases.case
def clicks_apply_the_cell_colour():
    with Picker() as picker:
        picker.show_palette()
        for col, row, fields in ((0, 0, ["0", "0", "0", "0", "0", "0", "0"]),
                                 (35, 5, ["0", "0", "100", "255", "255", "255", "16777215"]),
                                 (6, 0, {"R": "51", "G": "0", "B": "0", "WORD": "51"})):
            picker.click(*picker.cell_point(col, row))
            picker.wait_swatch(cell_rgb(col, row))
            picker.wait_fields(fields)
            assert_framed(picker, col, row)
        assert_framed(picker, 35, 5, framed=False)  # the frame moved on


@cases.case
def drag_along_the_top_row():
    with Picker() as picker:
        picker.show_palette()
        for col in range(1, 6):
            x, y = picker.screen_point(*picker.cell_point(col, 0))
            xdo("mousemove", x, y, *(["mousedown", 1] if col == 1 else []))
            picker.wait_swatch(cell_rgb(col, 0))
        xdo("mouseup", 1)
        picker.wait_field("WORD", cell_word(5, 0))
        assert_framed(picker, 5, 0)
        assert_framed(picker, 1, 0, framed=False)


@cases.case
def navigation_keys_move_the_current_cell():
    with Picker() as picker:
        picker.show_palette()
        picker.click(*picker.cell_point(5, 0))
        picker.wait_swatch(cell_rgb(5, 0))
        for key, cell in (("Right", (6, 0)), ("Down", (6, 1)), ("End", (35, 1)),
                          ("Home", (0, 1)), ("ctrl+End", (35, 5)), ("ctrl+Home", (0, 0)),
                          ("Next", (0, 5)), ("Left", (0, 5)), ("Prior", (0, 0)),
                          ("Right", (1, 0))):
            picker.keys(key)
            picker.wait_swatch(cell_rgb(*cell))
        assert_framed(picker, 1, 0)
        picker.wait_field("WORD", cell_word(1, 0))


@cases.case
def typed_colour_leaves_the_frame_where_it_was():
    with Picker() as picker:
        picker.show_palette()
        picker.click(*picker.cell_point(10, 2))
        picker.wait_field("WORD", cell_word(10, 2))
        picker.type_into("R", "7")
        picker.wait_fields({"WORD": word(7, 204, 102)})
        assert_framed(picker, 10, 2)
        picker.click(*picker.cell_point(10, 2))  # the framed cell gives its colour again
        picker.wait_fields({"R": "51", "WORD": cell_word(10, 2)})


@cases.case
def press_holds_the_pointer_on_the_cells():
    with Picker() as picker:
        picker.show_palette()
        picker.click(*picker.cell_point(12, 4))
        picker.wait_swatch(cell_rgb(12, 4))
        left, top = picker.screen_point(*Picker.GRID_ORIGIN)
        right, bottom = left + 36 * Picker.CELL - 1, top + 6 * Picker.CELL - 1
        for button, far in ((3, (1023, 767)),  # right: no colour
                            (1, (0, 0))):      # left: the top-left cell
            picker.move_to(*picker.cell_point(20, 3))
            xdo("mousedown", button, "mousemove", *far)
            held = picker.wait(lambda: (lambda p: p if left <= p[0] <= right and
                                        top <= p[1] <= bottom and p != (left + 123, top + 21)
                                        else None)(pointer()), "the pointer held on the cells")
            if button == 1:
                picker.wait_swatch(cell_rgb(0, 0))
            xdo("mouseup", button)
            picker.wait(pointer_moves_freely, f"the pointer free after button {button}")
            assert held in ((right, bottom), (left, top)), held
            if button == 3:
                # Read after the press, the move and the release have been handled (the
                # program takes its input in order): neither the pressed cell (20, 3) nor
                # the far one (35, 5) became current.
                assert picker.field_text("WORD") == cell_word(12, 4)
                assert picker.swatch_colour() == cell_rgb(12, 4)
        picker.wait_field("WORD", "0")


if __name__ == "__main__":
    set_up_environment()
    sys.exit(cases.run())
