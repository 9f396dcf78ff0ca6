"""Drags that lose the pointer, driven with real input: the left button is pressed in the
hue-saturation field, the value bar, the palette or the swatch (with and without Shift),
the pointer moves a little, and then the desktop takes the pointer away: the window
manager is replaced (its windows unmapped and mapped again), the desktop is switched away
and back, or another program grabs the pointer in that gap and holds it over the release.
The release never reaches the program. Afterwards:
- the drag ends by itself, with the pointer left where it was released: no loupe is left
  on the screen, and Ctrl+Shift+P starts the keyboard pick (its loupe shows), which Esc
  ends;
- moving over the field, the bar and the palette with no button held changes nothing:
  the colour is the one the drag showed where the pointer last was in its box, or for the
  swatch the colour from before the press (nothing taken);
- the first Ctrl+Shift+P then starts the keyboard pick, and Esc ends it, the colour kept.

The desktop's background is one solid colour, and the releases outside the program's
window happen over it (no other program there to answer them). One program serves the
whole table; a row that fails ends its program, and the next
row starts a new one."""

import os
import re
import select
import shutil
import subprocess
import sys
import tempfile
import time
import traceback

from picker_e2e import (Cases, Picker, Screenshot, hsv_to_rgb, managed_windows,
                        move_pointer, run, set_up_environment, wait_for, window_geometry,
                        window_viewable, word, xdo)

cases = Cases("lostgrab")

FIELD = Picker.FIELD_ORIGIN
BAR = Picker.BAR_ORIGIN

# Where the picker's window is put. The desktop's background beside it is in a colour
# of its own: a pick taken by mistake at a release there would show as that colour.
PICKER_PLACE = (20, 20)
BACKGROUND_RGB = (200, 30, 120)
# Screen points over the background: where the swatch's drags go before the desktop
# takes the pointer, and where releases outside the window happen. The loupe stands below
# and right of the pointer: a release under it would reach the program (the loupe is one
# of its windows).
SWATCH_DRAG_TO = (750, 450)
RELEASE_OUTSIDE = (600, 250)


def field_rgb(x, y):
    """The colour a press at (x, y) in the field gives at value 100: hue 2x, saturation
    (100 - y) %."""
    return hsv_to_rgb(2 * x, (100 - y) / 100, 1)


def bar_rgb(y, hue, saturation):
    """The colour a press at row y of the bar gives: value (100 - y) %."""
    return hsv_to_rgb(hue, saturation, (100 - y) / 100)


def cell_point(col, row):
    """The client point at the middle of palette cell (col, row)."""
    return (Picker.GRID_ORIGIN[0] + Picker.CELL * col + Picker.CELL // 2,
            Picker.GRID_ORIGIN[1] + Picker.CELL * row + Picker.CELL // 2)


def cell_rgb(col, row):
    """Palette cell (c, r): red level c div 6, green level c mod 6, blue level r."""
    return (51 * (col // 6), 51 * (col % 6), 51 * row)


class Drag:
    """One kind of drag: the colour typed before it, where the press and the little move
    go (client points), the colours the swatch shows after each, and whether Shift is held.
    `taken` is the colour the drag leaves: the last one shown, or for the swatch the
    colour from before the press."""

    def __init__(self, start, press, moved, press_rgb=None, moved_rgb=None, shift=False,
                 release_in_window=None):
        self.start, self.press, self.moved = start, press, moved
        self.press_rgb, self.moved_rgb, self.shift = press_rgb, moved_rgb, shift
        # Where a release over the program's own window goes (one the program never gets
        # while another program holds the pointer): away from the drag's own box.
        self.release_in_window = release_in_window

    @property
    def taken(self):
        return self.moved_rgb or self.start


# Each start colour differs from every colour its drag shows.
DRAGS = {
    "field": Drag(start=(255, 128, 0), press=(FIELD[0] + 40, FIELD[1] + 30),
                  moved=(FIELD[0] + 90, FIELD[1] + 50), press_rgb=field_rgb(40, 30),
                  moved_rgb=field_rgb(90, 50), release_in_window=(BAR[0] + 12, BAR[1] + 50)),
    "bar": Drag(start=(0, 255, 0), press=(BAR[0] + 5, BAR[1] + 70),
                moved=(BAR[0] + 12, BAR[1] + 50), press_rgb=bar_rgb(70, 120, 1),
                moved_rgb=bar_rgb(50, 120, 1), release_in_window=(FIELD[0] + 90, FIELD[1] + 50)),
    "palette": Drag(start=(40, 90, 200), press=cell_point(4, 1),
                    moved=cell_point(9, 3), press_rgb=cell_rgb(4, 1),
                    moved_rgb=cell_rgb(9, 3), release_in_window=(FIELD[0] + 90, FIELD[1] + 50)),
    "swatch": Drag(start=(40, 90, 200), press=Picker.SWATCH, moved=None,
                   release_in_window=(FIELD[0] + 90, FIELD[1] + 50)),
    "swatch_with_shift": Drag(start=(40, 90, 200), press=Picker.SWATCH, moved=None, shift=True,
                              release_in_window=(FIELD[0] + 90, FIELD[1] + 50)),
}

# With no button held, these moves must change nothing: corners and middles of the field,
# the bar and the palette's cells.
HOVER = [(FIELD[0] + 2, FIELD[1] + 2), (FIELD[0] + 170, FIELD[1] + 95),
         (FIELD[0] + 60, FIELD[1] + 20), (BAR[0] + 5, BAR[1] + 5), (BAR[0] + 20, BAR[1] + 95),
         cell_point(0, 0), cell_point(20, 3),
         cell_point(35, 5)]


# --- the desktop's side ------------------------------------------------------------------


def wm_check_window():
    """The window the running window manager announces itself with (EWMH), or None."""
    out = run("xprop", "-root", "-notype", "_NET_SUPPORTING_WM_CHECK", check=False)
    found = re.search(r"window id # (0x[0-9a-f]+)", out)
    return found.group(1) if found else None


class Desktop:
    """The window managers this driver starts (openbox, replacing the one running)."""

    def __init__(self):
        self.home = tempfile.mkdtemp(prefix="lostgrab-wm-")
        self.managers = []

    def replace_window_manager(self, picker):
        """Starts another openbox that replaces the running one, and waits until it
        manages the picker's window again."""
        before = wm_check_window()
        if before is None:
            raise AssertionError("no window manager to replace")
        env = dict(os.environ, HOME=self.home, XDG_CONFIG_HOME=os.path.join(self.home, ".config"))
        self.managers.append(subprocess.Popen(["openbox", "--sm-disable", "--replace"], env=env,
                                              stdout=subprocess.DEVNULL,
                                              stderr=subprocess.DEVNULL))
        picker.wait(lambda: wm_check_window() not in (None, before),
                    "the new window manager announced")
        picker.wait(lambda: int(picker.wid) in (managed_windows() or set()) and
                    window_viewable(picker.wid), "the picker's window managed again")
        # Earlier replacements have ended: only the newest one runs.
        for manager in self.managers[:-1]:
            manager.wait(timeout=20)
        self.managers = self.managers[-1:]

    @staticmethod
    def switch_away(picker):
        xdo("set_desktop", 1)
        picker.wait(lambda: xdo("get_desktop").strip() == "1" and not window_viewable(picker.wid),
                    "desktop 1 shown, the picker's window hidden")

    @staticmethod
    def switch_back(picker):
        xdo("set_desktop", 0)
        picker.wait(lambda: xdo("get_desktop").strip() == "0" and window_viewable(picker.wid),
                    "desktop 0 shown, the picker's window with it")

    def close(self):
        for manager in self.managers:
            manager.terminate()
            manager.wait()
        shutil.rmtree(self.home, ignore_errors=True)


class PointerHolder:
    """Another program that grabs the pointer and holds it until told to let go."""

    def __init__(self):
        self.process = subprocess.Popen([os.environ["XGRAB_BIN"]], stdin=subprocess.PIPE,
                                        stdout=subprocess.PIPE, text=True)
        ready, _, _ = select.select([self.process.stdout], [], [], 20)
        line = self.process.stdout.readline() if ready else ""
        if line.strip() != "held":
            self.release()
            raise AssertionError("the other program could not grab the pointer")

    def release(self):
        if self.process.poll() is None:
            self.process.stdin.close()
            self.process.wait(timeout=20)


# --- the shared program ---------------------------------------------------


class Session:
    """The window managers and the picker that the rows share."""

    def __init__(self):
        self.desktop = Desktop()
        self._background_set = False
        self._picker = None

    def picker(self):
        if not self._background_set:
            run("xsetroot", "-solid", "#%02x%02x%02x" % BACKGROUND_RGB)
            wait_for(lambda: all(Screenshot().pixel(*point) == BACKGROUND_RGB
                                 for point in (SWATCH_DRAG_TO, RELEASE_OUTSIDE)),
                     f"the desktop's background in {BACKGROUND_RGB}")
            self._background_set = True
        if self._picker is None:
            picker = Picker()
            try:
                xdo("windowmove", "--sync", picker.wid, *PICKER_PLACE)
                picker.wait(lambda: picker.geometry()[:2] != (0, 0), "the window moved")
                picker.show_palette()
            except BaseException:
                picker.__exit__(*sys.exc_info())
                raise
            self._picker = picker
        return self._picker

    def discard_picker(self):
        """Ends the picker after a failed row, keeping its standard error."""
        if self._picker is not None:
            picker, self._picker = self._picker, None
            picker.__exit__(*sys.exc_info())

    def close(self):
        """Ends the shared picker (a clean exit is checked) and the window managers
        started here."""
        try:
            if self._picker is not None:
                picker, self._picker = self._picker, None
                picker.__exit__(None, None, None)
        finally:
            self.desktop.close()


session = Session()


# --- the rows -------------------------------------------------------------------------


def loupes(picker):
    """The program's loupe windows now on the screen."""
    found = run("xdotool", "search", "--pid", str(picker.process.pid), "--name", "^Loupe$",
                check=False).split()
    return [wid for wid in found
            if run("xdotool", "getwindowname", wid, check=False).strip() == "Loupe" and
            window_viewable(wid)]


def lose_a_drag(trigger, drag):
    picker = session.picker()
    picker.activate()
    picker.type_into("WORD", word(*drag.start))
    picker.wait_swatch(drag.start)

    # The press, and a little move inside the box (the swatch's drag moves out of the window).
    picker.move_to(*drag.press)
    xdo("mousedown", 1)
    holder = None
    try:
        if drag.press_rgb:
            picker.wait_swatch(drag.press_rgb)
        if drag.moved:
            picker.move_to(*drag.moved)
            picker.wait_swatch(drag.moved_rgb)
        else:
            move_pointer(SWATCH_DRAG_TO, wait=picker.wait)
        if drag.shift:
            xdo("keydown", "shift")
            picker.wait(lambda: loupes(picker), "the loupe during the drag with Shift")

        # The desktop takes the pointer; the release happens elsewhere and never reaches
        # the program.
        if trigger == "window_manager_replaced":
            session.desktop.replace_window_manager(picker)
            release_at = RELEASE_OUTSIDE
        elif trigger == "desktop_switched":
            session.desktop.switch_away(picker)
            session.desktop.switch_back(picker)
            release_at = RELEASE_OUTSIDE
        else:
            # Another program grabs the pointer. While the drag holds it, any other
            # program's grab is refused (AlreadyGrabbed); it succeeds in the gap that a
            # desktop switch opens, and is held over the release.
            session.desktop.switch_away(picker)
            holder = PointerHolder()
            session.desktop.switch_back(picker)
            # Over the program's own window: the release goes to the other program.
            release_at = picker.screen_point(*drag.release_in_window)
        move_pointer(release_at, wait=picker.wait)
        for loupe in loupes(picker):
            x, y, w, h = window_geometry(loupe)
            assert not (x <= release_at[0] < x + w and y <= release_at[1] < y + h), \
                f"the release at {release_at} would land on the loupe {x, y, w, h}"
    finally:
        # The release, and Shift let go; the other program lets go of the pointer after.
        xdo("mouseup", 1)
        if drag.shift:
            xdo("keyup", "shift")
        if holder:
            holder.release()

    # The drag ends by itself, the pointer left where the release was: its loupe closes,
    # and the keyboard pick (which a drag under way refuses) starts. The key goes again
    # until the pick shows, since the program may still be waiting for a late release.
    picker.wait(lambda: not loupes(picker), "no loupe left on the screen")
    keyboard_pick_and_esc(picker, again_until_shown=True)

    # Moves with no button held change nothing.
    for point in HOVER:
        picker.move_to(*point)
    expected = word(*drag.taken)
    got = picker.field_text("WORD")
    what = "the colour from before the press" if drag.moved is None else \
        f"the drag's last colour {drag.taken}"
    assert got == expected, f"WORD {got} after moves with no button held, expected {what} " \
        f"({expected})"
    assert not loupes(picker), "a loupe is on the screen after the moves"

    # The first Ctrl+Shift+P now starts the keyboard pick; Esc ends it, the colour kept.
    keyboard_pick_and_esc(picker, again_until_shown=False)
    got = picker.field_text("WORD")
    assert got == expected, f"WORD {got} after the keyboard pick ended by Esc, expected {expected}"


def keyboard_pick_and_esc(picker, again_until_shown):
    """Ctrl+Shift+P in the picker's window until the keyboard pick's loupe shows (once
    only unless `again_until_shown`), then Esc, and the loupe gone with the picker still
    there. A second Ctrl+Shift+P during the pick changes nothing."""
    sent = []

    def shown():
        if loupes(picker):
            return True
        if not sent or (again_until_shown and time.monotonic() - sent[-1] >= KEY_AGAIN_AFTER):
            picker.activate()
            picker.keys("ctrl+shift+p")
            sent.append(time.monotonic())
        return False

    picker.wait(shown, "the keyboard pick's loupe after Ctrl+Shift+P")
    xdo("key", "Escape")
    picker.wait(lambda: not loupes(picker), "the keyboard pick's loupe closed by Esc")
    assert picker.alive(), "Esc closed the picker instead of ending the pick"


# How long the keyboard pick's loupe may take to show before Ctrl+Shift+P goes again.
KEY_AGAIN_AFTER = 0.5


TRIGGERS = ("window_manager_replaced", "desktop_switched", "another_program_grabs")


def make_row(trigger, name):
    def row():
        try:
            lose_a_drag(trigger, DRAGS[name])
        except BaseException:
            session.discard_picker()
            raise

    row.__name__ = f"{trigger}_{name}"
    return row


for _trigger in TRIGGERS:
    for _name in DRAGS:
        cases.case(make_row(_trigger, _name))


if __name__ == "__main__":
    set_up_environment()
    status = cases.run()
    try:
        session.close()
    except Exception:  # the shared program's end is checked like a row
        print("lostgrab: the shared program did not end cleanly", flush=True)
        traceback.print_exc()
        status = 1
    sys.exit(status)
