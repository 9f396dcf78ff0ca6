"""A long scripted run of the real program: drag moves in the hue-saturation field,
palette picks, screen picks, copy-menu choices and About window openings. At the end the
program still answers and, after a warm-up, its resident memory grew by less than 1 MiB
(not measured in a sanitizer build, whose allocator keeps freed memory on purpose).

Usage: soak_test.py [--full] [--scale F]
  default: a short run well under a minute (a quarter of the full counts)
  --full:  10,000 drag moves, 1,000 palette picks, 200 screen picks, 200 menu choices,
           100 About window openings
The environment variable PICKER_SOAK_SCALE sets the scale as --scale does.
"""

import argparse
import itertools
import os
import sys
import tempfile
import time

from picker_e2e import (Picker, clipboard, menu_texts, run, set_clipboard, set_up_environment,
                        word, xdo)

FULL = {"drag moves": 10000, "palette picks": 1000, "screen picks": 200, "menu choices": 200,
        "About openings": 100}
RSS_LIMIT_KIB = 1024
BATCH = 250  # pointer moves per xdotool call
EVEN_COLUMN, ODD_COLUMN = (0x12, 0x34, 0x56), (0xAB, 0xCD, 0xEF)


def resident_kib(pid):
    with open(f"/proc/{pid}/status", encoding="ascii") as f:
        for line in f:
            if line.startswith("VmRSS:"):
                return int(line.split()[1])
    raise RuntimeError("no VmRSS")


def tile_desktop(folder):
    """Tiles the desktop with one-pixel columns in two colours."""
    path = os.path.join(folder, "columns.xbm")
    with open(path, "w", encoding="ascii") as f:
        f.write("#define columns_width 2\n#define columns_height 2\n"
                "static unsigned char columns_bits[] = {\n   0x01, 0x01};\n")
    run("xsetroot", "-bitmap", path, "-fg", "#%02X%02X%02X" % EVEN_COLUMN,
        "-bg", "#%02X%02X%02X" % ODD_COLUMN)


class Soak:
    def __init__(self, picker):
        self.picker = picker
        self.sync_toggle = itertools.cycle((0, 1))

    def drag_moves(self, count):
        """Drags in the field in batches, at value 1.00 (a press on the bar's top row first);
        each batch ends on a point of known colour, alternately green and blue."""
        p = self.picker
        fx, fy = p.screen_point(*Picker.FIELD_ORIGIN)
        points = itertools.cycle([(x, y) for y in range(0, 100, 7) for x in range(0, 180, 3)])
        p.click(Picker.BAR_ORIGIN[0] + 3, Picker.BAR_ORIGIN[1])  # value 1.00 for the batches
        done = 0
        while done < count:
            n = min(BATCH, count - done)
            end, colour = ((60, 0), (0, 255, 0)) if next(self.sync_toggle) else ((120, 0),
                                                                                (0, 0, 255))
            moves = []
            for _ in range(n - 1):
                x, y = next(points)
                moves += ["mousemove", fx + x, fy + y]
            moves += ["mousemove", fx + end[0], fy + end[1]]
            p.move_to(*Picker.FIELD_ORIGIN)  # also waits for the bar's release to be handled
            xdo("mousedown", 1, *moves, "mouseup", 1)
            p.wait_swatch(colour)
            done += n

    def palette_picks(self, count):
        """Clicks on cells in batches of 50; each batch ends on white or black."""
        p = self.picker
        cells = itertools.cycle([(c, r) for r in range(6) for c in range(0, 36, 5)])
        done = 0
        while done < count:
            n = min(50, count - done)
            last = (35, 5) if next(self.sync_toggle) else (0, 0)
            clicks = []
            p.move_to(*p.cell_point(0, 0))  # the last batch's release has been handled
            for i in range(n):
                col, row = last if i == n - 1 else next(cells)
                clicks += ["mousemove", *p.screen_point(*p.cell_point(col, row)), "mousedown", 1,
                           "mouseup", 1]
            xdo(*clicks)
            p.wait_swatch((255, 255, 255) if last == (35, 5) else (0, 0, 0))
            done += n

    def screen_picks(self, count):
        """Picks from the tiled desktop below the window, alternately an even and an odd
        column. The program reads the pointer's position when it handles the release, so
        the pointer stays on the target until the swatch shows the pick."""
        p = self.picker
        x, y, _, height = p.geometry()
        below = y + height + 40
        for i in range(count):
            p.move_to(*Picker.SWATCH)
            xdo("mousedown", 1, "mousemove", 100 + i % 50, below, "mouseup", 1)
            p.wait_swatch(ODD_COLUMN if i % 2 else EVEN_COLUMN)

    def menu_choices(self, count):
        p = self.picker
        for i in range(count):
            marker = f"<nothing chosen {i}>"
            set_clipboard(marker)
            before = p.windows()
            p.click(*Picker.SWATCH, button=3)
            p.wait(lambda: p.windows() - before, "the copy menu")
            p.keys(*(["Down"] * (1 + i % 6)), "Return")
            # The chosen item's text, for the colour the swatch shows now.
            expected = menu_texts(int(word(*p.swatch_colour())))[i % 6]
            p.wait(lambda: clipboard() == expected, f"{expected!r} on the clipboard")
            p.wait(lambda: not (p.windows() - before), "the copy menu closed")

    def about_openings(self, count):
        p = self.picker
        for i in range(count):
            # Two presses on one spot within the double-click time are a double click,
            # which the address takes as one click: alternate the spot.
            x, y = Picker.LABEL
            p.open_about(at=(x + (30 if i % 2 else -30), y))
            p.close_about("Escape")
            p.activate()

    def round(self, counts):
        timings = {}
        for name, method in (("drag moves", self.drag_moves), ("palette picks", self.palette_picks),
                             ("screen picks", self.screen_picks),
                             ("menu choices", self.menu_choices),
                             ("About openings", self.about_openings)):
            start = time.monotonic()
            method(counts[name])
            timings[name] = time.monotonic() - start
        return timings


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--full", action="store_true")
    parser.add_argument("--scale", type=float,
                        default=float(os.environ.get("PICKER_SOAK_SCALE", "0.25")))
    args = parser.parse_args()
    scale = 1.0 if args.full else args.scale
    counts = {name: max(1, round(n * scale)) for name, n in FULL.items()}
    warm_up = {name: max(1, n // 20) for name, n in FULL.items()}
    sanitized = os.environ.get("PICKER_SANITIZED") == "1"

    with tempfile.TemporaryDirectory() as folder, Picker() as picker:
        tile_desktop(folder)
        picker.show_palette()
        soak = Soak(picker)
        soak.round(warm_up)
        before = resident_kib(picker.process.pid)
        timings = soak.round(counts)
        # Still answering: a typed colour reaches the swatch and the fields.
        picker.type_into("WORD", "658188")
        picker.wait_fields({"R": "12", "G": "11", "B": "10"})
        picker.wait_swatch((12, 11, 10))
        after = resident_kib(picker.process.pid)
        for name, n in counts.items():
            print(f"soak: {n} {name} in {timings[name]:.1f} s")
        print(f"soak: resident memory {before} KiB after the warm-up, {after} KiB at the end "
              f"({after - before:+d} KiB)")
        if sanitized:
            print("soak: memory check skipped: the sanitizer's allocator keeps freed memory")
        else:
            assert after - before < RSS_LIMIT_KIB, \
                f"resident memory grew by {after - before} KiB (limit {RSS_LIMIT_KIB})"
            print(f"soak: memory check passed (limit {RSS_LIMIT_KIB} KiB)")
    print("soak: passed" + (", memory check skipped" if sanitized else ""))
    return 0


if __name__ == "__main__":
    set_up_environment()
    sys.exit(main())
