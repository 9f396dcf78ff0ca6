"""Picking on a scaled screen (QT_SCALE_FACTOR, or Xft.dpi through PICKER_XFT_DPI): a
press on any device pixel of the hue-saturation field, the value bar or the palette's
cells takes the colour drawn on that very device pixel. Stretches of device pixels across
each box's edges and across pixel and cell borders are pressed one by one; what each
press picked is read from the WORD field (through the clipboard) and compared with the
pixel the screen showed there before the presses."""

import math
import os
import subprocess
import sys

from picker_e2e import (Cases, Picker, Screenshot, hsv_to_rgb, move_pointer, set_up_environment,
                        word, xdo)

cases = Cases("scale")


def scale_factor():
    dpi = os.environ.get("PICKER_XFT_DPI")
    if dpi:
        return int(dpi) / 96
    return float(os.environ.get("QT_SCALE_FACTOR", "1"))


SCALE = scale_factor()


def rgb_of_word(text):
    value = int(text)
    return value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF


class ScaledPicker(Picker):
    """The picker with client points given in logical pixels, each taken at the device
    pixel that holds its centre."""

    def __init__(self):
        dpi = os.environ.get("PICKER_XFT_DPI")
        if dpi:
            # The toolkit reads the desktop's font resolution when it starts.
            subprocess.run(["xrdb", "-merge"], input=f"Xft.dpi: {dpi}\n", text=True, check=True)
        super().__init__()
        # The full window is taller than the screen's lower half at the larger scales.
        xdo("windowmove", "--sync", self.wid, 0, 0)

    def screen_point(self, client_x, client_y):
        x, y, _, _ = self.geometry()
        return x + math.floor((client_x + 0.5) * SCALE), y + math.floor((client_y + 0.5) * SCALE)

    def device_origin(self):
        return self.geometry()[:2]

    def show_palette(self):
        full = math.floor(Picker.FULL_HEIGHT * SCALE)
        if abs(self.geometry()[3] - full) > 1:
            self.click(*self.PALLET)
            self.wait(lambda: abs(self.geometry()[3] - full) <= 1, "the full window")

    def press_device(self, dx, dy):
        """Presses and releases the left button on device pixel (dx, dy) of the client."""
        ox, oy = self.device_origin()
        move_pointer((ox + dx, oy + dy), wait=self.wait)
        xdo("mousedown", 1, "mouseup", 1)

    def picked(self):
        return rgb_of_word(self.field_text("WORD"))


class Box:
    """A box of logical pixels at `origin` in the client area, `size` wide and high, with
    the colour drawn for each of its pixels and the colour a press on it picks."""

    def __init__(self, name, origin, size, drawn, picks):
        self.name, self.origin, self.size = name, origin, size
        self.drawn, self.picks = drawn, picks

    def candidates(self, dx, dy):
        """The box's logical pixels near device pixel (dx, dy) of the client."""
        lx = math.floor(dx / SCALE) - self.origin[0]
        ly = math.floor(dy / SCALE) - self.origin[1]
        return [(x, y) for x in range(lx - 2, lx + 3) for y in range(ly - 2, ly + 3)
                if 0 <= x < self.size[0] and 0 <= y < self.size[1]]


def stretches(box, row, column):
    """Device pixels of the client along the box's row `row` and column `column` (logical),
    across each edge from one logical pixel outside to a few inside, and across a border
    between logical pixels inside."""
    (ox, oy), (w, h) = box.origin, box.size
    spans = []
    for first, last in ((-1, 3), (w - 3, w + 1)):
        spans += [(d, math.floor((oy + row + 0.5) * SCALE))
                  for d in range(math.floor((ox + first) * SCALE), math.ceil((ox + last) * SCALE))]
    for first, last in ((-1, 3), (h - 3, h + 1)):
        spans += [(math.floor((ox + column + 0.5) * SCALE), d)
                  for d in range(math.floor((oy + first) * SCALE), math.ceil((oy + last) * SCALE))]
    return spans


def distance(a, b):
    return max(abs(x - y) for x, y in zip(a, b))


def check_presses(picker, box, points, shot):
    """Presses each device pixel in turn and compares what it picked with what was drawn
    there; a pixel that shows none of the box's colours must pick nothing.

    Colours are compared within one step per channel (the program's arithmetic and this
    model's may round a channel differently); neighbouring logical pixels differ by more."""
    ox, oy = picker.device_origin()
    before = picker.picked()
    failures = []
    for dx, dy in points:
        drawn = shot.pixel(ox + dx, oy + dy)
        near = box.candidates(dx, dy)
        showing = [p for p in near if distance(box.drawn(*p), drawn) <= 1]
        picker.press_device(dx, dy)
        got = picker.picked()
        if showing:
            best = min(near, key=lambda p: distance(box.picks(*p), got))
            if distance(box.picks(*best), got) > 1 or best not in showing:
                failures.append(f"device ({dx}, {dy}) shows {drawn} of {showing}, "
                                f"picked {got}, the pick of {best}")
        elif got != before:
            failures.append(f"device ({dx}, {dy}) shows {drawn}, no colour of the "
                            f"{box.name}, yet picked {got}")
        before = got
    assert not failures, f"{box.name} at scale {SCALE}:\n  " + "\n  ".join(failures)


def field_box():
    # Column x shows hue 2x; row y saturation (99 - y) / 100 and picks (100 - y) / 100; the
    # value is the bar's, 1 while its marker stays at the top.
    return Box("field", Picker.FIELD_ORIGIN, (180, 100),
               lambda x, y: hsv_to_rgb(2 * x, (99 - y) / 100, 1),
               lambda x, y: hsv_to_rgb(2 * x, (100 - y) / 100, 1))


def bar_box(hue, saturation):
    # Row y shows value (99 - y) / 100 and picks (100 - y) / 100, at the field's colour.
    return Box("bar", Picker.BAR_ORIGIN, (24, 100),
               lambda x, y: hsv_to_rgb(hue, saturation, (99 - y) / 100),
               lambda x, y: hsv_to_rgb(hue, saturation, (100 - y) / 100))


def grid_box():
    # Cell (c, r) holds red level c div 6, green level c mod 6 and blue level r.
    colour = lambda x, y: (51 * (x // 6 // 6), 51 * (x // 6 % 6), 51 * (y // 6))
    return Box("palette", Picker.GRID_ORIGIN, (216, 36), colour, colour)


@cases.case
def field_press_picks_the_drawn_pixel():
    with ScaledPicker() as picker:
        picker.show_palette()
        shot = Screenshot()
        box = field_box()
        # Away from the marker, which starts at the top-left corner.
        check_presses(picker, box, stretches(box, 50, 100), shot)


@cases.case
def bar_press_picks_the_drawn_pixel():
    with ScaledPicker() as picker:
        picker.show_palette()
        field = Picker.FIELD_ORIGIN
        picker.click(field[0] + 60, field[1] + 30)  # hue 120, saturation 0.7
        picker.wait_field("WORD", word(*hsv_to_rgb(120, 0.7, 1)))
        bar = Picker.BAR_ORIGIN
        picker.click(bar[0] + 12, bar[1] + 50)  # the bar's marker away from the rows pressed
        picker.wait_field("V", "50")
        shot = Screenshot()
        box = bar_box(120, 0.7)
        check_presses(picker, box, stretches(box, 30, 3), shot)


@cases.case
def grid_press_picks_the_drawn_cell():
    with ScaledPicker() as picker:
        picker.show_palette()
        shot = Screenshot()
        box = grid_box()
        points = stretches(box, 14, 40)
        # And across the border between the first and the second cell group of a row.
        points += [(d, math.floor((box.origin[1] + 20.5) * SCALE))
                   for d in range(math.floor((box.origin[0] + 34) * SCALE),
                                  math.ceil((box.origin[0] + 38) * SCALE))]
        check_presses(picker, box, points, shot)


if __name__ == "__main__":
    set_up_environment()
    sys.exit(cases.run())
