"""The picker through AT-SPI, as a screen reader sees and drives it: names and roles,
the colour spoken after a change, the palette's current cell after arrow keys, the link
that opens the About window and the copy menu opened without a mouse.

Starts its own accessibility bus (at-spi-bus-launcher) on the private session bus that
with-x.sh provides, and needs python3-gi with the Atspi typelib."""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import picker_e2e as e2e  # noqa: E402
from picker_e2e import (AccessiblePicker, Atspi, Events, actions, children, do_action,  # noqa: E402
                        find, find_all, showing)

VERSION = os.environ.get("PICKER_FILE_VERSION", "")
HOME_PAGE = os.environ.get("PICKER_HOME_PAGE", "")
# At start-up the swatch shows the button face of Qt's own palette (no desktop theme runs
# under with-x.sh).
START_SPOKEN = "Current colour: #EFEFEF, red 239, green 239, blue 239, near white smoke"
# A field's description: the current colour in short, then the field's range.
START_SHORT = "#EFEFEF, near white smoke"
ORANGE_SPOKEN = "Current colour: #FF8000, red 255, green 128, blue 0, near dark orange"


cases = e2e.Cases("atspi")

# Two cells of the web palette, as the palette names them, and the colour spoken for each.
CELL_2_1 = "#006633"
CELL_2_1_SPOKEN = "Current colour: #006633, red 0, green 102, blue 51, near dark green"
CELL_30_4 = "#ff00cc"  # the palette's own text, lower-case digits and all
CELL_30_4_SPOKEN = "Current colour: #FF00CC, red 255, green 0, blue 204, near magenta"

FIELDS = [("Hue", "0 to 360 degrees"), ("Saturation", "0 to 100 percent"),
          ("Value", "0 to 100 percent"), ("Red", "0 to 255"), ("Green", "0 to 255"),
          ("Blue", "0 to 255")]


@cases.case
def names_roles_and_showing():
    with AccessiblePicker() as p:
        assert p.window.get_name() == f"picker Ver.{VERSION} - MainForm", p.window.get_name()
        for name, description in FIELDS:
            field = p.control(name, Atspi.Role.SPIN_BUTTON)
            assert field.get_description() == f"{START_SHORT}. {description}", \
                (name, field.get_description())
        word = p.control("Colour value", Atspi.Role.SPIN_BUTTON)
        assert word.get_description() == (
            f"{START_SHORT}. 0 to 16777215: red plus 256 times green plus 65536 times blue"), \
            word.get_description()
        link = p.wait(lambda: find(p.window, lambda a: a.get_role() == Atspi.Role.LINK),
                      "the address at the top as a link")
        assert (link.get_name(), actions(link)) == (HOME_PAGE, ["Press"]), \
            (link.get_name(), actions(link))
        swatch = p.swatch()
        assert swatch.get_name() == START_SPOKEN, swatch.get_name()
        pallet = p.control("Palette", Atspi.Role.CHECK_BOX)

        # The compact window cuts off the field, the bar and the palette.
        cut_off = [p.control("Hue and saturation field", Atspi.Role.CANVAS),
                   p.control("Value bar", Atspi.Role.CANVAS),
                   p.control("Web palette", Atspi.Role.TABLE)]
        assert not any(showing(a) for a in cut_off)
        do_action(pallet, "Toggle")
        p.wait(lambda: p.geometry()[3] == p.FULL_HEIGHT, "the full window")
        p.wait(lambda: all(showing(a) for a in cut_off), "the field, bar and palette showing")
        assert (cut_off[2].get_n_rows(), cut_off[2].get_n_columns()) == (6, 36)


@cases.case
def colour_spoken_after_a_change():
    with AccessiblePicker() as p:
        events = Events("object:property-change:accessible-name")
        swatch = p.swatch()
        for name, text in (("Red", "255"), ("Green", "128"), ("Blue", "0")):
            p.control(name, Atspi.Role.SPIN_BUTTON).set_text_contents(text)
        expected = ORANGE_SPOKEN
        p.wait(lambda: swatch.get_name() == expected, "the colour spoken")
        events.wait("the change announced",
                    lambda e: e.source.get_role() == Atspi.Role.IMAGE and
                    e.source.get_name() == expected)
        assert p.control("Hue and saturation field").get_description() == (
            "hue 30 degrees, saturation 100 percent")
        assert p.control("Value bar").get_description() == "value 100 percent"
        assert p.field_text("H") == "30"


@cases.case
def palette_current_cell_after_arrow_keys():
    with AccessiblePicker() as p:
        p.show_palette()
        table = p.control("Web palette", Atspi.Role.TABLE)
        events = Events("object:state-changed:focused", "object:selection-changed")
        p.click(*p.cell_point(0, 0))
        p.keys("Right", "Right", "Down")

        def current():
            cell = table.get_accessible_at(1, 2)
            return cell if cell.get_state_set().contains(Atspi.StateType.SELECTED) else None

        cell = p.wait(current, "cell (2, 1) current")
        assert cell.get_role() == Atspi.Role.TABLE_CELL
        assert cell.get_name() == CELL_2_1, cell.get_name()
        assert cell.get_state_set().contains(Atspi.StateType.FOCUSED)
        assert not table.get_accessible_at(0, 0).get_state_set().contains(
            Atspi.StateType.SELECTED)
        events.wait("the new cell announced",
                    lambda e: e.type.startswith("object:state-changed:focused") and
                    e.detail1 == 1 and e.source.get_name() == cell.get_name())
        # The swatch speaks the cell's colour.
        p.wait(lambda: p.swatch().get_name() == CELL_2_1_SPOKEN, "the swatch in the cell's colour")

        # A cell's press action makes it current, as a click does.
        far = table.get_accessible_at(4, 30)
        do_action(far, "Press")
        p.wait(lambda: far.get_state_set().contains(Atspi.StateType.SELECTED), "(30, 4) current")
        assert far.get_name() == CELL_30_4, far.get_name()
        p.wait(lambda: p.swatch().get_name() == CELL_30_4_SPOKEN,
               "the swatch in the pressed cell's colour")


@cases.case
def link_action_opens_the_about_window():
    with AccessiblePicker() as p:
        link = find(p.window, lambda a: a.get_role() == Atspi.Role.LINK)
        do_action(link, "Press")
        about = p.wait(lambda: p.find_window(" - InfoForm$"), "the About window")
        dialog = p.wait(lambda: next((a for a in children(p.app) if a is not None and
                                      a.get_role() == Atspi.Role.DIALOG), None),
                        "the About window's accessible")
        # The file name, the two actions, the home page and the mail address.
        links = p.wait(lambda: (lambda found: found if len(found) == 5 else None)(
            find_all(dialog, lambda a: a.get_role() == Atspi.Role.LINK)),
            "the About window's five links")
        assert all(actions(a) == ["Press"] for a in links), [actions(a) for a in links]
        e2e.xdo("windowactivate", "--sync", about)
        p.keys("Escape")
        p.wait(lambda: not p.find_window(" - InfoForm$"), "the About window closed")


@cases.case
def copy_menu_by_action_and_by_shortcut():
    with AccessiblePicker() as p:
        for name, text in (("Red", "255"), ("Green", "128"), ("Blue", "0")):
            p.control(name, Atspi.Role.SPIN_BUTTON).set_text_contents(text)
        swatch = p.swatch()
        p.wait(lambda: swatch.get_name() == ORANGE_SPOKEN, "the colour set")
        events = Events("object:state-changed:showing")
        do_action(swatch, "ShowMenu")
        menu = p.wait_menu(events, "the copy menu opened by the swatch's action")
        items = [a.get_name() for a in children(menu)]
        assert items == e2e.menu_texts(33023), items
        p.keys("Escape")
        p.wait(lambda: not showing(menu), "the menu closed")

        # The window's key, with the focus in a field, and a choice by keyboard.
        p.focus_field("H")
        e2e.set_clipboard("<nothing copied>")
        events = Events("object:state-changed:showing")
        p.keys("ctrl+shift+c")
        p.wait_menu(events, "the copy menu opened by the shortcut")
        p.keys("Up", "Return")
        p.wait(lambda: e2e.clipboard() == "#FF8000;", "the HTML form on the clipboard")


if __name__ == "__main__":
    e2e.set_up_environment()
    # The bus first: the library would otherwise have the session bus start one for it.
    bus = e2e.start_accessibility_bus()
    Atspi.init()
    try:
        status = cases.run()
    finally:
        bus.terminate()
        bus.wait()
    sys.exit(status)
