"""The main window as a whole: what it shows at start-up, its caption (also for a program
file without a version block or with dots in its name), PALLET switching the height,
Enter moving the focus along the fields and Esc ending the program."""

import os
import shutil
import subprocess
import sys
import tempfile

from picker_e2e import Cases, Picker, Screenshot, set_up_environment

cases = Cases("window")
VERSION = os.environ.get("PICKER_FILE_VERSION", "")


def copy_of_program(folder, name, strip_version=False):
    path = os.path.join(folder, name)
    shutil.copy2(os.environ["PICKER_BIN"], path)
    if strip_version:
        subprocess.run(["objcopy", "--remove-section", ".picker.version", path], check=True)
    return path


@cases.case
def start_up_shows_designed_texts():
    with Picker() as picker:
        assert picker.caption() == f"picker Ver.{VERSION} - MainForm", picker.caption()
        _, _, width, height = picker.geometry()
        assert (width, height) == (220, Picker.COMPACT_HEIGHT), (width, height)
        picker.wait_fields(["0", "0", "0", "0", "0", "0", "16777215"])


@cases.case
def caption_of_other_program_files():
    with tempfile.TemporaryDirectory() as folder:
        for name, strip, expected in (
                ("picker", True, "picker Ver. - MainForm"),
                ("my.tool.bin", False, f"my Ver.{VERSION} - MainForm"),
                ("Tool", True, "Tool Ver. - MainForm")):
            with Picker(binary=copy_of_program(folder, name, strip)) as picker:
                assert picker.caption() == expected, f"{name}: {picker.caption()!r}"


@cases.case
def pallet_switches_height():
    with Picker() as picker:
        left, top, width, _ = picker.geometry()
        for box in (1, 2):
            picker.click(*Picker.PALLET)
            picker.wait(lambda: picker.geometry()[3] == Picker.FULL_HEIGHT, "the full window")
            shot = Screenshot()
            # The field's bottom row is white across; the bar's bottom row is black.
            for x in (20, 100, 170):
                pixel = picker.client_pixel(Picker.FIELD_ORIGIN[0] + x, Picker.FIELD_ORIGIN[1] + 99,
                                            shot)
                assert pixel == (255, 255, 255), (x, pixel)
            bar = picker.client_pixel(Picker.BAR_ORIGIN[0] + 1, Picker.BAR_ORIGIN[1] + 99, shot)
            assert bar == (0, 0, 0), bar
            # The black palette cell (0, 1) is "#000033".
            cell = picker.client_pixel(*picker.cell_point(0, 1), shot)
            assert cell == (0, 0, 51), cell
            assert picker.geometry()[:3] == (left, top, width), picker.geometry()
            picker.click(*Picker.PALLET)
            picker.wait(lambda: picker.geometry()[3] == Picker.COMPACT_HEIGHT, "compact again")
            assert picker.geometry()[:3] == (left, top, width), picker.geometry()
        # The space bar on the focused check box switches it too.
        picker.keys("space")
        picker.wait(lambda: picker.geometry()[3] == Picker.FULL_HEIGHT, "full by the space bar")


@cases.case
def enter_moves_focus_along_the_tab_order():
    with Picker() as picker:
        picker.focus_field("H")
        # Each Enter moves on and selects the next field's text, which a digit replaces.
        for name, digit in (("S", "7"), ("V", "8"), ("R", "9"), ("G", "5"), ("B", "6"),
                            ("WORD", "3")):
            picker.keys("Return")
            picker.type_text(digit)
            picker.wait_field(name, digit)  # reading clicks the field: Enter goes on from it
        picker.keys("Return", "space")  # the check box
        picker.wait(lambda: picker.geometry()[3] == Picker.FULL_HEIGHT, "PALLET ticked")
        picker.keys("Return")  # from the check box back to H
        picker.type_text("4")
        picker.wait_field("H", "4")
        picker.keys("shift+Return")  # Shift+Enter moves forward as well
        picker.type_text("2")
        picker.wait_field("S", "2")


@cases.case
def enter_on_the_palette_grid_goes_to_the_check_box():
    with Picker() as picker:
        picker.show_palette()
        picker.click(*picker.cell_point(6, 0))  # the grid takes the focus
        picker.wait_swatch((51, 0, 0))
        picker.keys("Return", "space")  # the next control is PALLET: the window shrinks
        picker.wait(lambda: picker.geometry()[3] == Picker.COMPACT_HEIGHT, "PALLET unticked")
        picker.wait_fields({"H": "0", "R": "51", "WORD": "51"})


def window_look(picker):
    """Pixels that the window's style and direction decide: the background beside the
    swatch, the swatch, and a row through WORD's right-aligned number."""
    shot = Screenshot()
    points = [(70, 50), (4, 100), Picker.SWATCH_SAMPLE] + [(x, 97) for x in range(140, 212)]
    return [picker.client_pixel(x, y, shot) for x, y in points]


@cases.case
def toolkit_options_on_the_command_line_change_nothing():
    with Picker() as picker:
        plain = window_look(picker)
    with tempfile.TemporaryDirectory() as folder:
        sheet = os.path.join(folder, "red.qss")
        with open(sheet, "w", encoding="utf-8") as f:
            f.write("* { background: red; color: yellow; }\n")
        for args in (["-stylesheet", sheet, "-reverse"], ["-platform", "nosuch"]):
            with Picker(args=args) as picker:
                assert window_look(picker) == plain, args


@cases.case
def esc_ends_the_program_from_any_control():
    def from_field(picker):
        picker.focus_field("WORD")

    def from_check_box(picker):
        picker.click(*Picker.PALLET)

    def from_palette(picker):
        picker.show_palette()
        picker.click(*picker.cell_point(3, 3))

    for name, prepare in (("H at start", lambda p: None), ("WORD", from_field),
                          ("check box", from_check_box), ("palette", from_palette)):
        with Picker() as picker:
            prepare(picker)
            picker.keys("Escape")
            code = picker.wait_exit(f"the program to end on Esc from {name}")
            assert code == 0, f"{name}: exit status {code}"


if __name__ == "__main__":
    set_up_environment()
    sys.exit(cases.run())
