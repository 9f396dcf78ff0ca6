"""The picker on a Wayland desktop (headless sway), in one of three ways:

  xwayland-session  through XWayland, XDG_SESSION_TYPE=wayland and WAYLAND_DISPLAY set
  xwayland-bare     through XWayland with neither (a compositor started from a console):
                    the X server refuses every read of the screen
  native            as a Wayland client
  xwayland-cursor   through XWayland as xwayland-session, with a cursor theme that draws:
                    the pointer held in a drag, as XWayland holds it with a visible cursor

or on KDE's compositor (headless kwin_wayland), in two:

  kwin-xwayland     the default way, through XWayland
  kwin-native       as a Wayland client

or on GNOME's (headless GNOME Shell), in the same two:

  gnome-xwayland    the default way, through XWayland
  gnome-native      as a Wayland client

Input comes from a virtual pointer and wtype, results are read from the Wayland clipboard
and the output's pixels. A screen pick goes through the desktop portal, whose wlroots
backend lets the user click the point in slurp's overlay. Under KWin, input comes from
KWin's fake input, and KDE's backend lets the user click the point in KWin's own picker. Under GNOME, input comes from
the test extension's virtual devices (they reach GNOME Shell's own overlays too), and
GNOME's backend lets the user click the point in GNOME Shell's picker.

In every mode the desktop action "pick" of the session bus (called with gapplication, as a
shortcut calls it) starts the picker with the portal's pick, and "pick-copy" reaches the
running picker and copies the colour taken as #rrggbb.

Usage: wayland_test.py MODE [case...]; needs PICKER_BIN and VPOINTER_BIN (FAKEINPUT_BIN for
KWin), PICKER_APP_ID and PICKER_DBUS_SERVICES (the build's service file).
"""

import os
import re
import subprocess
import sys

from picker_e2e import (SANITIZER_MARKS, TIMEOUT, Cases, Picker, StartedElsewhere,
                        exit_description, menu_texts,
                        wait_for, word)
from wayland_session import (BACKGROUND, GnomeInput, GnomeSession, KWinInput, KWinSession,
                             Pointer, Session, in_private_namespaces,
                             reexec_in_private_namespaces, session_processes,
                             visible_cursor_theme)

MODES = ("xwayland-session", "xwayland-bare", "native", "xwayland-cursor", "kwin-xwayland",
         "kwin-native", "gnome-xwayland", "gnome-native")
mode = sys.argv[1] if len(sys.argv) > 1 else ""
if mode not in MODES:
    sys.exit(f"usage: {sys.argv[0]} {'|'.join(MODES)} [case...]")
cases = Cases(f"wayland_{mode.replace('-', '_')}")
KWIN = mode.startswith("kwin-")
GNOME = mode.startswith("gnome-")
NATIVE = mode in ("native", "kwin-native", "gnome-native")
VISIBLE_CURSOR = mode == "xwayland-cursor"
if GNOME and not in_private_namespaces():
    reexec_in_private_namespaces()

OTHER = (0x00, 0x33, 0xCC)  # the second colour of the desktop
FREE_POINT = (40, 700)       # a point of the desktop no window covers


def picker_env(session):
    env = dict(session.env, QT_XCB_GL_INTEGRATION="none", QT_WAYLAND_DISABLE_WINDOWDECORATION="1")
    if mode in ("kwin-xwayland", "gnome-xwayland"):
        return env  # the program's own choice
    if NATIVE:
        env.update(QT_QPA_PLATFORM="wayland")
        del env["DISPLAY"]
    else:
        env.update(QT_QPA_PLATFORM="xcb")
        if mode == "xwayland-bare":
            del env["XDG_SESSION_TYPE"]
            del env["WAYLAND_DISPLAY"]
    return env


class WaylandPicker:
    """The running program and its window, as sway sees it."""

    def __init__(self, session, pointer, env=None):
        self.session, self.pointer = session, pointer
        self.process = session.spawn("picker", [session.bin["picker"]],
                                     env or picker_env(session))
        self.close_requested = False
        self.node = self.wait(self._window, "the main window")

    def _window(self):
        if self.process.poll() is not None:
            raise AssertionError("the picker ended:\n" + self.session.log("picker"))
        for node in self.session.windows():
            if node.get("pid") == self.process.pid and (node.get("name") or "").endswith(
                    " - MainForm") and node.get("visible"):
                return node
        return None

    def wait(self, condition, what, timeout=None):
        def checked():
            if self.process.poll() is not None:
                raise AssertionError(f"the picker ended while waiting for {what}:\n"
                                     + self.session.log("picker"))
            return condition()

        return wait_for(checked, what, timeout or 20)

    def origin(self):
        node = self.wait(self._window, "the main window")
        rect, inner = node["rect"], node["window_rect"]
        return rect["x"] + inner["x"], rect["y"] + inner["y"]

    def size(self):
        node = self.wait(self._window, "the main window")
        return node["window_rect"]["width"], node["window_rect"]["height"]

    def point(self, client_x, client_y):
        x, y = self.origin()
        return x + client_x, y + client_y

    def click(self, client_x, client_y, button=272):
        self.pointer.click(*self.point(client_x, client_y), button=button)

    # Each wtype is a new virtual keyboard with a keymap of its own, and XWayland may drop
    # the first keys that come with a new keymap: what is typed is read back, and typed
    # again when it did not arrive.
    def field_text(self, name):
        """Selects the field's text, copies it and reads the Wayland clipboard."""
        for _ in range(5):
            self.session.run("wl-copy", "--clear", check=False)
            self.click(*Picker.FIELDS[name])
            self.select_all_and_copy()
            try:
                return self.wait(self.session.clipboard, f"the text of {name} on the clipboard",
                                 timeout=5)
            except AssertionError:
                continue
        raise AssertionError(f"the text of {name} never reached the clipboard")

    def type_into(self, name, text):
        for _ in range(5):
            self.click(*Picker.FIELDS[name])
            self.replace_selection_with(text)
            if self.field_text(name) == text:
                return
        raise AssertionError(f"{text!r} could not be typed into {name}")

    # The keys, as sway's sessions type them.
    def select_all_and_copy(self):
        self.session.run("wtype", "-s", "150", "-M", "ctrl", "a", "c", "-m", "ctrl")

    def replace_selection_with(self, text):
        self.session.run("wtype", "-s", "150", "-M", "ctrl", "a", "-m", "ctrl")
        self.session.run("wtype", "-s", "150", "--", text)

    def wait_field(self, name, expected):
        last = []

        def matches():
            last[:] = [self.field_text(name)]
            return last[0] == expected

        try:
            self.wait(matches, f"{name} == {expected}")
        except AssertionError as e:
            raise AssertionError(f"{name}: {last} != {expected!r}") from e

    def request_close(self):
        """Closes the window as a user does: the compositor asks the program to close it."""
        self.close_requested = True
        self.session.swaymsg(f"[pid={self.process.pid}]", "kill")

    def close(self):
        """Closes the window unless a case did, and fails unless the program then ended
        normally (status 0): when it ended before it was asked, crashed on the way out,
        did not end, or reported a sanitizer fault."""
        died = self.process.poll() is not None and not self.close_requested
        if self.process.poll() is None:
            self.request_close()
            try:
                self.process.wait(timeout=TIMEOUT)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()
                raise AssertionError("the picker did not end when its window was closed:\n"
                                     + self.session.log("picker"))
        log = self.session.log("picker")
        if any(mark in log for mark in SANITIZER_MARKS):
            raise AssertionError("sanitizer report:\n" + log)
        ended = exit_description(self.process.returncode)
        if died:
            raise AssertionError(f"the picker ended on its own ({ended}):\n" + log)
        if self.process.returncode != 0:
            raise AssertionError(f"the picker ended with {ended} when closed:\n" + log)


class KWinPicker(WaylandPicker):
    """The same under KWin, whose fake input types the keys."""

    def select_all_and_copy(self):
        self.pointer.chord("ctrl", "a")
        self.pointer.chord("ctrl", "c")

    def replace_selection_with(self, text):
        self.pointer.chord("ctrl", "a")
        self.pointer.type_text(text)

    def request_close(self):
        self.close_requested = True
        self.session.close_window(self.process.pid)

    def active(self):
        """True while KWin has the main window active (it holds the keyboard)."""
        return bool(self.wait(self._window, "the main window").get("active"))


def slurp_running(session):
    """True while a slurp of this session runs (the portal's point chooser)."""
    return bool(session_processes(session.runtime, "slurp"))


def overlay_shown(session, plain):
    """slurp's overlay tints the whole output: the free point no longer shows `plain`."""
    return slurp_running(session) and session.screenshot_pixel(*FREE_POINT) != plain


def start_portal_pick(picker, session, plain):
    """A press on the swatch and a release over the desktop: the picker asks the portal,
    whose overlay then waits for a click."""
    # Under load the compositor can take the press before the pointer has entered the
    # window, so the gesture is repeated until the overlay shows (a second request while
    # one waits is refused by the picker, so a late overlay does no harm).
    for attempt in range(3):
        picker.pointer.move(*picker.point(*Picker.SWATCH))
        picker.pointer.down()
        picker.pointer.move(*FREE_POINT)
        picker.pointer.up()
        try:
            picker.wait(lambda: overlay_shown(session, plain), "the portal's overlay",
                        timeout=30)
            return
        except AssertionError:
            if attempt == 2:
                raise


def choose_in_overlay(picker, session, point):
    """A click in the overlay, repeated until the overlay has taken it. The overlay learns
    where the pointer is from moves over it, so the pointer comes from elsewhere first;
    once it has closed, further clicks land on the bare desktop."""
    for attempt in range(10):
        picker.pointer.move(point[0] + 60 + attempt, point[1] - 60)
        picker.pointer.move(*point)
        picker.pointer.down()
        picker.pointer.up()
        try:
            picker.wait(lambda: not slurp_running(session), "the overlay closed", timeout=3)
            return
        except AssertionError:
            continue
    raise AssertionError("the overlay took no click")


def paint_desktop(session, rgb):
    hexes = "#%02X%02X%02X" % rgb
    session.swaymsg("output", "HEADLESS-1", "bg", hexes, "solid_color")
    wait_for(lambda: session.screenshot_pixel(*FREE_POINT) == rgb, f"the desktop in {hexes}")


_session = []


def shared_session():
    """One desktop for all cases of a run; each case starts the picker afresh."""
    if not _session:
        if KWIN:
            _session.append(KWinSession([os.environ["PICKER_BIN"], os.environ["FAKEINPUT_BIN"]]))
            _session.append(KWinInput(_session[0]))
        elif GNOME:
            _session.append(GnomeSession([os.environ["PICKER_BIN"]]))
            _session.append(GnomeInput(_session[0], through_xwayland=not NATIVE))
        else:
            _session.append(Session([os.environ["PICKER_BIN"], os.environ["VPOINTER_BIN"]],
                                    cursor_theme=visible_cursor_theme() if VISIBLE_CURSOR else None))
            _session.append(Pointer(_session[0]))
    return _session


def with_picker(function):
    def run():
        session, pointer = shared_session()
        session.run("wl-copy", "--clear", check=False)
        if not (KWIN or GNOME):
            paint_desktop(session, BACKGROUND)
        if GNOME:
            # A window that maps under a pointer left over the last case's window does not
            # see the pointer enter (XWayland's first click then goes nowhere).
            pointer.move(*FREE_POINT)
        picker = (KWinPicker if KWIN or GNOME else WaylandPicker)(session, pointer)
        try:
            function(session, picker)
        finally:
            picker.close()

    run.__name__ = function.__name__
    return run


@cases.case
@with_picker
def window_maps_and_fields_take_typed_text(session, picker):
    assert picker.size()[0] > 200, picker.size()
    assert picker.node["shell"] == ("xdg_shell" if NATIVE else "xwayland"), picker.node
    picker.type_into("R", "255")
    picker.type_into("G", "128")
    picker.type_into("B", "0")
    picker.wait_field("WORD", "33023")
    picker.wait_field("H", "30")


if mode == "xwayland-session":
    @cases.case
    def without_a_named_platform_the_picker_runs_through_xwayland():
        session, pointer = shared_session()
        env = dict(picker_env(session))
        del env["QT_QPA_PLATFORM"]
        picker = WaylandPicker(session, pointer, env)
        try:
            assert picker.node["shell"] == "xwayland", picker.node
        finally:
            picker.close()


def sway_case(function):
    """A case for sway only (its own portal backend, output colours and commands)."""
    return function if KWIN or GNOME else cases.case(function)


@sway_case
@with_picker
def swatch_pick_through_the_portal_takes_the_colour_under_the_point(session, picker):
    for colour in (BACKGROUND, OTHER):
        paint_desktop(session, colour)
        start_portal_pick(picker, session, colour)
        choose_in_overlay(picker, session, FREE_POINT)
        picker.wait_field("WORD", word(*colour))
    # Escape in the overlay answers "cancelled": the colour stays.
    paint_desktop(session, BACKGROUND)
    start_portal_pick(picker, session, BACKGROUND)
    session.keys("Escape")
    picker.wait(lambda: not slurp_running(session), "the overlay closed")
    picker.wait_field("WORD", word(*OTHER))


@sway_case
@with_picker
def keyboard_pick_goes_to_the_portal(session, picker):
    """Ctrl+Shift+P where the screen cannot be read directly: the portal's own pick at
    once, which takes the colour as a release on the swatch does."""
    paint_desktop(session, OTHER)
    picker.click(*Picker.FIELDS["R"])  # the window active, the key its own
    for attempt in range(3):
        session.run("wtype", "-M", "ctrl", "-M", "shift", "p", "-m", "shift", "-m", "ctrl")
        try:
            picker.wait(lambda: overlay_shown(session, OTHER), "the portal's overlay", timeout=30)
            break
        except AssertionError:
            if attempt == 2:
                raise
    choose_in_overlay(picker, session, FREE_POINT)
    picker.wait_field("WORD", word(*OTHER))


@sway_case
@with_picker
def pick_never_answered_is_withdrawn_when_the_picker_closes(session, picker):
    """The user walks away from the portal's overlay and closes the picker: the picker
    still closes, and withdraws its request on the way out (the wlroots backend itself
    keeps its overlay until it is answered)."""
    monitor = session.spawn("monitor", ["dbus-monitor", "--session",
                                        "interface='org.freedesktop.portal.Request'"],
                            session.env)
    # The monitor has joined the bus once it reports its own name.
    wait_for(lambda: "NameAcquired" in session.log("monitor"), "the bus monitor")
    start_portal_pick(picker, session, BACKGROUND)
    picker.request_close()
    wait_for(lambda: picker.process.poll() is not None,
             "the picker to close while its pick waits", 30)
    wait_for(lambda: "member=Close" in session.log("monitor"), "the request withdrawn", 20)
    session.keys("Escape")
    wait_for(lambda: not slurp_running(session), "the overlay closed")
    monitor.terminate()


@sway_case
@with_picker
def copy_menu_texts_arrive_on_the_wayland_clipboard(session, picker):
    picker.type_into("WORD", "13386")  # red 74, green 52, blue 0
    picker.wait_field("R", "74")
    probe = (Picker.SWATCH[0] + 40, Picker.SWATCH[1] + 8)
    for index, expected in enumerate(menu_texts(13386)):
        session.run("wl-copy", "--clear", check=False)
        before = session.screenshot_pixel(*picker.point(*probe))
        picker.click(*Picker.SWATCH, button=273)
        picker.wait(lambda: session.screenshot_pixel(*picker.point(*probe)) != before,
                    "the copy menu")
        session.keys(*(["Down"] * (index + 1)), "Return")
        got = picker.wait(session.clipboard, f"item {index + 1} on the clipboard")
        assert got == expected, f"item {index + 1}: {got!r} != {expected!r}"
        picker.wait(lambda: session.screenshot_pixel(*picker.point(*probe)) == before,
                    "the copy menu closed")


@sway_case
@with_picker
def drag_in_the_field_holds_the_pointer_inside(session, picker):
    """Relative moves far past the field's corner, then back by 20 pixels: held inside,
    the pointer ends 20 pixels inside the corner; let out, it would end far off the field
    (and the program would clamp the point to the corner itself)."""
    picker.click(*Picker.PALLET)
    picker.wait(lambda: picker.size()[1] >= Picker.FULL_HEIGHT, "the full window")
    x0, y0 = Picker.FIELD_ORIGIN
    # The press has been handled (and the pointer confined) once the swatch shows the
    # pressed point's colour: hue 180, saturation 50 %, value 100 %. Under load the
    # compositor can take the press before the pointer has entered the window, so the
    # press is repeated until it shows.
    for attempt in range(3):
        picker.pointer.move(*picker.point(x0 + 90, y0 + 50))
        picker.pointer.down()
        try:
            picker.wait(lambda: session.screenshot_pixel(*picker.point(*Picker.SWATCH_SAMPLE))
                        == (127, 255, 255), "the pressed colour in the swatch", timeout=10)
            break
        except AssertionError:
            picker.pointer.up()
            if attempt == 2:
                raise
    picker.pointer.nudge(600, 600)
    picker.pointer.nudge(-20, -20)
    picker.pointer.up()
    hue, sat = int(picker.field_text("H")), int(picker.field_text("S"))
    # The corner pixel is (179, 99): hue 358, saturation 1; 20 pixels in: 318 and 21,
    # give or take where the compositor stops the pointer within the corner pixel.
    assert 314 <= hue <= 322 and 18 <= sat <= 24, (hue, sat)



# Each drag: the control's top-left pixel, the pressed pixel, the move out and the fields
# it ends with once moved back by 20 pixels, each (lowest, highest) given how the
# compositor may stop the pointer within the edge pixel. Every move out passes the
# window's edge; the one towards the top-left stays clear of the screen's corner, where
# GNOME opens its overview.
HELD_DRAGS = (
    ("field, past the bottom-right corner", Picker.FIELD_ORIGIN, (90, 50), (600, 600),
     {"H": (314, 322), "S": (18, 24)}),
    ("field, past the top-left corner", Picker.FIELD_ORIGIN, (120, 70), (-300, -300),
     {"H": (36, 44), "S": (78, 82)}),
    ("bar, past the bottom", Picker.BAR_ORIGIN, (5, 50), (600, 600), {"V": (19, 23)}),
    ("bar, past the top", Picker.BAR_ORIGIN, (12, 30), (-300, -300), {"V": (78, 82)}),
    # 20 pixels inside the corner lies in cell (32, 2) of the 36 x 6 cells, or (3, 3).
    ("palette, past the bottom-right corner", Picker.GRID_ORIGIN, (111, 21), (600, 600),
     {"WORD": (int(word(255, 102, 102)),) * 2}),
    ("palette, past the top-left corner", Picker.GRID_ORIGIN, (81, 9), (-300, -300),
     {"WORD": (int(word(0, 153, 153)),) * 2}),
)


def drag_past_a_corner(name, origin, pressed, away, expected):
    """A drag far past a corner of its control, then 20 pixels back: held inside the
    control, the drag ends 20 pixels inside that corner; held only to the window, it
    would stay on the corner until the pointer came back over the control."""

    def case(session, picker):
        picker.click(*Picker.PALLET)
        picker.wait(lambda: picker.size()[1] >= Picker.FULL_HEIGHT, "the full window")
        press = picker.point(origin[0] + pressed[0], origin[1] + pressed[1])
        # The press has been handled (and the pointer held) once the swatch shows a new
        # colour; under load the compositor can take the press before the pointer has
        # entered the window, so the press is repeated until it shows.
        for attempt in range(3):
            # The swatch as it stays before the press (the window may still be drawing
            # the palette it was just opened with).
            shown = []
            picker.wait(lambda: shown.append(session.screenshot_pixel(
                *picker.point(*Picker.SWATCH_SAMPLE))) or shown[-2:] == shown[-1:] * 2,
                "the swatch before the press")
            before = shown[-1]
            # From a pixel beside it: a move to where the pointer already is moves nothing,
            # and a window mapped under it since then would not see it enter.
            picker.pointer.move(press[0] + 1, press[1])
            picker.pointer.move(*press)
            picker.pointer.down()
            try:
                picker.wait(lambda: session.screenshot_pixel(
                    *picker.point(*Picker.SWATCH_SAMPLE)) != before,
                    "the pressed colour in the swatch", timeout=10)
                break
            except AssertionError:
                picker.pointer.up()
                if attempt == 2:
                    raise
        picker.pointer.nudge(*away)
        picker.pointer.nudge(*(-20 * (d > 0) + 20 * (d < 0) for d in away))
        picker.pointer.up()
        got = {field: int(picker.field_text(field)) for field in expected}
        assert all(low <= got[field] <= high for field, (low, high) in expected.items()), (
            f"{name}: {got}, want {expected}")

    case.__name__ = "held_drag_" + re.sub(r"\W+", "_", name).strip("_")
    return case


def held_drag_case(*drag):
    """The drag as a case under GNOME, and under sway with a visible cursor; each drag has
    a picker of its own."""
    case = drag_past_a_corner(*drag)
    return cases.case(with_picker(case)) if GNOME or VISIBLE_CURSOR else case


# Under GNOME, and under sway with a cursor that draws: there the compositor holds the
# pointer in the whole window, as on a user's desktop. With the invisible cursor of sway's
# other modes XWayland locks the pointer instead and moves the X pointer by the mouse's
# steps: the drag is held, but afterwards the X pointer stays off the compositor's by the
# drag's way until the pointer enters a window again, so the click that reads a field
# lands on another one (sway keeps its own field case above, whose reads land on no field).
for held_drag in HELD_DRAGS:
    held_drag_case(*held_drag)


# --- sway with a visible cursor ----------------------------------------------------

CURSOR_PROBE = (200, 600)  # bare desktop, clear of the window and of FREE_POINT


def pointer_square(session, at):
    """The pixels of the 24 x 24 square whose top-left is `at`, as grim copies them: the
    pointer's image lies below and right of its hot spot."""
    ppm = subprocess.run(
        (["setpriv", f"--reuid={session.uid}", f"--regid={session.gid}", "--clear-groups"]
         if session.root else []) + ["grim", "-t", "ppm", "-g", f"{at[0]},{at[1]} 24x24", "-"],
        env=session.env, cwd=session.dir, capture_output=True, timeout=TIMEOUT,
        check=True).stdout
    return ppm[-24 * 24 * 3:]


if VISIBLE_CURSOR:
    @cases.case
    @with_picker
    def the_pointer_draws_over_the_desktop_and_the_field(session, picker):
        """What the held drags rest on: the compositor draws the pointer over the desktop,
        and over the field the program's own X cursor (the one XWayland judges when the
        drag's grab begins) draws too."""
        picker.click(*Picker.PALLET)
        picker.wait(lambda: picker.size()[1] >= Picker.FULL_HEIGHT, "the full window")
        picker.pointer.move(*CURSOR_PROBE)
        plain = bytes(BACKGROUND) * (24 * 24)
        picker.wait(lambda: pointer_square(session, CURSOR_PROBE) != plain,
                    "the pointer drawn over the desktop")
        spot = picker.point(Picker.FIELD_ORIGIN[0] + 90, Picker.FIELD_ORIGIN[1] + 50)
        # The field as it shows with the pointer elsewhere, once it has stopped changing.
        shown = []
        picker.wait(lambda: shown.append(pointer_square(session, spot)) or
                    shown[-2:] == shown[-1:] * 2, "the field without the pointer")
        picker.pointer.move(spot[0] + 1, spot[1])
        picker.pointer.move(*spot)
        picker.wait(lambda: pointer_square(session, spot) != shown[-1],
                    "the program's cursor drawn over the field")
        # The pointer stays over the window: XWayland does not follow it over the desktop,
        # and the next window, mapped under the X pointer left there, would miss its first
        # click.


def visible_cursor_cases_only():
    """With a visible cursor only the cases that need it run: the others read pixels where
    the pointer may be drawn."""
    if VISIBLE_CURSOR:
        check = [c for c in cases.cases if c.__name__.startswith("the_pointer_draws_")]
        drags = [c for c in cases.cases if c.__name__.startswith("held_drag_")]
        cases.cases[:] = check + drags



# --- KWin ------------------------------------------------------------------------

KWIN_FREE_POINT = (40, 100)     # bare desktop (black: KWin alone draws no wallpaper)
KWIN_COLOUR_AT = (60, 700)      # where the window of the second colour asks to be


def kwin_case(function):
    """A case for KWin only."""
    return cases.case(function) if KWIN else function


def kwin_and_gnome_case(function):
    """A case for KWin and GNOME, which both come with a window list and input of their
    own."""
    return cases.case(function) if KWIN or GNOME else function


class PortalWatch:
    """The session bus as seen by dbus-monitor: the compositor's picker asked for a point
    (KWin's, or GNOME Shell's with `gnome`), and the portal's answers to the picker."""

    def __init__(self, session, gnome=False):
        self.session = session
        self.member = "PickColor" if gnome else "pick"
        pick = ("type='method_call',interface='org.gnome.Shell.Screenshot',member='PickColor'"
                if gnome else
                "type='method_call',interface='org.kde.kwin.ColorPicker',member='pick'")
        self.process = session.spawn(
            "monitor", ["dbus-monitor", "--session", pick,
                        "type='signal',interface='org.freedesktop.portal.Request',member='Response'"],
            session.env)
        wait_for(lambda: "NameAcquired" in self.text(), "the bus monitor")

    def text(self):
        with open(self.session.logs["monitor"], errors="replace") as f:
            return f.read()

    def picks(self):
        return self.text().count(f"member={self.member}")

    def answers(self):
        return self.text().count("member=Response")

    def close(self):
        self.process.terminate()
        self.process.wait(timeout=10)


def kwin_start_pick(picker, watch, free_point=KWIN_FREE_POINT):
    """A press on the swatch and a release over the desktop: the picker asks the portal,
    whose backend asks KWin's picker for a point; returns the answers seen before."""
    answers = watch.answers()
    for attempt in range(3):
        picks = watch.picks()
        picker.pointer.move(*picker.point(*Picker.SWATCH))
        picker.pointer.down()
        picker.pointer.move(*free_point)
        picker.pointer.up()
        try:
            picker.wait(lambda: watch.picks() > picks, "KWin's picker", timeout=30)
            return answers
        except AssertionError:
            if attempt == 2:
                raise
    return answers


def kwin_choose(picker, watch, answers, point):
    """Clicks in KWin's picker until the portal has answered."""
    for attempt in range(10):
        picker.pointer.move(point[0] + 30 + attempt, point[1] - 30)
        picker.pointer.move(*point)
        picker.pointer.click(*point)
        try:
            picker.wait(lambda: watch.answers() > answers, "the portal's answer", timeout=3)
            return
        except AssertionError:
            continue
    raise AssertionError("KWin's picker took no click")


@kwin_and_gnome_case
@with_picker
def kwin_window_maps_where_it_should(session, picker):
    """Through XWayland KWin (and GNOME) keeps the window above the others and leaves it
    out of the taskbar while the About window shows; natively neither can be asked for.
    Either way the main window has the keyboard again once the About window has closed."""
    assert picker.node["shell"] == ("xdg_shell" if NATIVE else "xwayland"), picker.node
    assert picker.node["keep_above"] == (not NATIVE), picker.node
    assert not picker.node["skip_taskbar"], picker.node
    assert picker.active(), picker.node

    def about():
        return [w for w in session.windows() if w["name"].endswith(" - InfoForm")]

    picker.click(*Picker.LABEL)
    picker.wait(lambda: about() and about()[0]["active"], "the About window")
    node = picker.wait(picker._window, "the main window")
    assert node["skip_taskbar"] == (not NATIVE), node
    picker.pointer.keys("Escape")
    picker.wait(lambda: not about(), "the About window closed")
    picker.wait(picker.active, "the main window active again")
    node = picker.wait(picker._window, "the main window")
    assert not node["skip_taskbar"], node


@kwin_case
@with_picker
def kwin_pick_through_the_portal_takes_the_colour_under_the_point(session, picker):
    # A window of the second colour (ImageMagick's, through XWayland) beside the picker.
    hexes = "#%02X%02X%02X" % OTHER
    shown = session.spawn("colour", ["display", "-geometry", "+%d+%d" % KWIN_COLOUR_AT,
                                      "-size", "200x200", f"xc:{hexes}"], session.env)
    watch = PortalWatch(session)
    try:
        # ImageMagick names no process id for its window: its title says whose it is.
        window = picker.wait(lambda: [w for w in session.windows()
                                      if w["name"].startswith("ImageMagick")],
                             "the window of the second colour")[0]["rect"]
        inside = (window["x"] + window["width"] // 2, window["y"] + window["height"] // 2)
        wait_for(lambda: session.screenshot_pixel(*inside) == OTHER, f"{hexes} on the screen")
        assert session.screenshot_pixel(*KWIN_FREE_POINT) == (0, 0, 0)
        for point, colour in ((inside, OTHER), (KWIN_FREE_POINT, (0, 0, 0))):
            answers = kwin_start_pick(picker, watch)
            kwin_choose(picker, watch, answers, point)
            picker.wait_field("WORD", word(*colour))
        # Escape in KWin's picker answers "cancelled": the colour stays.
        picker.type_into("WORD", word(*OTHER))
        answers = kwin_start_pick(picker, watch)
        picker.pointer.keys("Escape")
        picker.wait(lambda: watch.answers() > answers, "the portal's answer")
        picker.wait_field("WORD", word(*OTHER))
    finally:
        watch.close()
        shown.terminate()


def kwin_menu_probe(picker):
    return picker.point(Picker.SWATCH[0] + 40, Picker.SWATCH[1] + 8)


def kwin_wait_menu(picker, before, shown):
    session = picker.session
    probe = kwin_menu_probe(picker)
    picker.wait(lambda: (session.screenshot_pixel(*probe) != before) == shown,
                "the copy menu " + ("shown" if shown else "closed"))


@kwin_and_gnome_case
@with_picker
def kwin_copy_menu_through_mouse_and_keyboard_reaches_the_clipboard(session, picker):
    """Both routes land on the Wayland clipboard, and the keyboard stays with the main
    window: each keyboard copy after the first needs it, and so does the typing after."""
    picker.type_into("WORD", "13386")  # red 74, green 52, blue 0
    texts = menu_texts(13386)
    # The mouse: a right click on the swatch, a left click on the second item.
    session.run("wl-copy", "--clear", check=False)
    before = session.screenshot_pixel(*kwin_menu_probe(picker))
    at = picker.point(*Picker.SWATCH)
    picker.pointer.click(*at, button=273)
    kwin_wait_menu(picker, before, True)
    picker.pointer.click(at[0] + 40, at[1] + 33)
    got = picker.wait(session.clipboard, "the mouse's item on the clipboard")
    assert got == texts[1], f"{got!r} != {texts[1]!r}"
    kwin_wait_menu(picker, before, False)
    # The keyboard: Ctrl+Shift+C, arrows and Enter, item after item.
    for index, expected in enumerate(texts):
        session.run("wl-copy", "--clear", check=False)
        picker.pointer.chord("ctrl", "shift", "c")
        kwin_wait_menu(picker, before, True)
        picker.pointer.keys(*(["Down"] * (index + 1)), "Return")
        got = picker.wait(session.clipboard, f"item {index + 1} on the clipboard")
        assert got == expected, f"item {index + 1}: {got!r} != {expected!r}"
        kwin_wait_menu(picker, before, False)
        assert picker.active(), "the main window lost its activation"
    picker.type_into("R", "200")
    picker.wait_field("WORD", str(200 + 52 * 256))


# --- the desktop actions, through the session bus -----------------------------------

APP_ID = os.environ.get("PICKER_APP_ID", "")
# The variables that choose how the picker runs: the bus starts it with these.
PLATFORM_VARIABLES = ("QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY", "XDG_SESSION_TYPE",
                      "QT_XCB_GL_INTEGRATION", "QT_WAYLAND_DISABLE_WINDOWDECORATION")


def set_activation_environment(session, env):
    """What the session bus gives the programs it starts (empty for a variable to leave
    out: the bus can only set them)."""
    pairs = [item for name in PLATFORM_VARIABLES for item in (name, env.get(name, ""))]
    session.run("busctl", "--user", "call", "org.freedesktop.DBus", "/org/freedesktop/DBus",
                "org.freedesktop.DBus", "UpdateActivationEnvironment", "a{ss}",
                str(len(PLATFORM_VARIABLES)), *pairs)


def offer_service(session):
    """The build's service file, made to start the session's copy of the picker, in the
    folder of the user's own services, read by the bus; the bus starts the picker in the
    way this mode runs it."""
    source = os.path.join(os.environ["PICKER_DBUS_SERVICES"], APP_ID + ".service")
    with open(source, encoding="utf-8") as f:
        text = re.sub(r"^Exec=.*$", "Exec=" + session.bin["picker"], f.read(), flags=re.M)
    folder = session.home
    for part in (".local", "share", "dbus-1", "services"):
        folder = os.path.join(folder, part)
        os.makedirs(folder, exist_ok=True)
        os.chown(folder, session.uid, session.gid)
    with open(os.path.join(folder, APP_ID + ".service"), "w", encoding="utf-8") as f:
        f.write(text)
    set_activation_environment(session, picker_env(session))
    session.run("busctl", "--user", "call", "org.freedesktop.DBus", "/org/freedesktop/DBus",
                "org.freedesktop.DBus", "ReloadConfig")


def name_owner(session):
    """The process that owns the application's name on the bus, or None."""
    out = session.run("busctl", "--user", "call", "org.freedesktop.DBus", "/org/freedesktop/DBus",
                      "org.freedesktop.DBus", "GetConnectionUnixProcessID", "s", APP_ID,
                      check=False)
    found = re.match(r"u (\d+)", out.strip())
    return int(found.group(1)) if found else None


def activated_picker(session, pointer):
    """The picker that the bus started: found by the name's owner, its output in the bus's
    log."""
    kind = KWinPicker if KWIN or GNOME else WaylandPicker
    picker = kind.__new__(kind)
    picker.session, picker.pointer = session, pointer
    picker.process = StartedElsewhere(wait_for(lambda: name_owner(session),
                                               "the application's name on the bus"))
    picker.close_requested = False
    session.logs["picker"] = session.logs["dbus"]
    picker.node = picker.wait(picker._window, "the main window")
    return picker


def main_windows(session):
    return [w for w in session.windows() if (w.get("name") or "").endswith(" - MainForm")]


def desktop_actions_start_the_portal_pick_and_reach_the_running_picker():
    session, pointer = shared_session()
    assert name_owner(session) is None, "a picker owns the name already"
    offer_service(session)
    watch = PortalWatch(session, gnome=GNOME) if KWIN or GNOME else None
    # The desktop's colour where the point is chosen, and how a pick there is answered.
    plain = (0, 0, 0) if KWIN else BACKGROUND if GNOME else OTHER
    point = KWIN_FREE_POINT if KWIN else FREE_POINT

    def pick_through_the_portal(action, start):
        seen = (watch.picks(), watch.answers()) if watch else None
        session.run("gapplication", "action", APP_ID, action)
        picker = start()
        if KWIN:
            picker.wait(lambda: watch.picks() > seen[0], "KWin's picker", timeout=30)
            kwin_choose(picker, watch, seen[1], point)
        elif GNOME:
            picker.wait(lambda: watch.picks() > seen[0], "GNOME Shell's picker", timeout=30)
            gnome_choose(picker, watch, seen[1], point)
        else:
            picker.wait(lambda: overlay_shown(session, plain), "the portal's overlay", timeout=30)
            choose_in_overlay(picker, session, point)
        return picker

    picker = None
    try:
        if not KWIN and not GNOME:
            paint_desktop(session, plain)
        session.run("wl-copy", "--clear", check=False)
        # No picker runs: the action starts it, with the pick on.
        picker = pick_through_the_portal("pick", lambda: activated_picker(session, pointer))
        # The bus started it in this mode's way.
        assert picker.node["shell"] == ("xdg_shell" if NATIVE else "xwayland"), picker.node
        picker.wait_field("WORD", word(*plain))
        # The running picker: pick-copy copies what it takes; no second window shows.
        picker.type_into("WORD", "255")
        session.run("wl-copy", "--clear", check=False)
        pick_through_the_portal("pick-copy", lambda: picker)
        expected = "#%02x%02x%02x" % plain
        got = picker.wait(lambda: session.clipboard() == expected and expected,
                          f"{expected} on the clipboard", timeout=TIMEOUT)
        assert got == expected
        assert len(main_windows(session)) == 1, main_windows(session)
        assert name_owner(session) == picker.process.pid
    finally:
        if picker:
            picker.close()
        if watch:
            watch.close()
        set_activation_environment(session, session.env)


cases.case(desktop_actions_start_the_portal_pick_and_reach_the_running_picker)


# --- GNOME -----------------------------------------------------------------------

GNOME_COLOUR_AT = (600, 450)  # where the window of the second colour asks to be


def gnome_case(function):
    """A case for GNOME only."""
    return cases.case(function) if GNOME else function


def gnome_choose(picker, watch, answers, point):
    """Clicks in GNOME Shell's picker once its preview has been read at the point, and
    waits for the portal's answer."""
    session = picker.session
    for attempt in range(5):
        picker.pointer.move(point[0] + 30 + attempt, point[1] - 30)
        picker.pointer.move(*point)

        def previewed():
            shown, reading, x, y = session.shell_call("PickPreview").split()[1:5]
            return shown == "true" and reading == "false" and (int(x), int(y)) == point

        picker.wait(previewed, "GNOME Shell's preview at the point")
        picker.pointer.down()
        picker.pointer.up()
        try:
            picker.wait(lambda: watch.answers() > answers, "the portal's answer", timeout=3)
            return
        except AssertionError:
            continue
    raise AssertionError("GNOME Shell's picker took no click")


@gnome_case
@with_picker
def gnome_pick_through_the_portal_takes_the_colour_under_the_point(session, picker):
    """The release, and Ctrl+Shift+P, ask GNOME's portal, which has GNOME Shell's own
    picker take a click. That picker answers with the colour of the last preview it has
    finished (a click while a preview is still being read takes the one before), so every
    point is reached from the same colour."""
    hexes = "#%02X%02X%02X" % OTHER
    shown = session.spawn("colour", ["display", "-geometry", "+%d+%d" % GNOME_COLOUR_AT,
                                      "-size", "200x200", f"xc:{hexes}"], session.env)
    watch = PortalWatch(session, gnome=True)
    try:
        window = picker.wait(lambda: [w for w in session.windows()
                                      if w["name"].startswith("ImageMagick")],
                             "the window of the second colour")[0]["rect"]
        inside = (window["x"] + window["width"] // 2, window["y"] + window["height"] // 2)
        wait_for(lambda: session.screenshot_pixel(*inside) == OTHER, f"{hexes} on the screen")
        assert session.screenshot_pixel(*FREE_POINT) == BACKGROUND
        for point, colour in ((inside, OTHER), (FREE_POINT, BACKGROUND)):
            answers = kwin_start_pick(picker, watch, FREE_POINT)
            gnome_choose(picker, watch, answers, point)
            picker.wait_field("WORD", word(*colour))
        # Escape in GNOME Shell's picker answers "cancelled": the colour stays.
        picker.type_into("WORD", word(*OTHER))
        answers = kwin_start_pick(picker, watch, FREE_POINT)
        picker.pointer.keys("Escape")
        picker.wait(lambda: watch.answers() > answers, "the portal's answer")
        picker.wait_field("WORD", word(*OTHER))
        # The keyboard's pick goes to the same picker at once. It previews first where the
        # pointer is: over the desktop, not over the window that has the keyboard.
        picker.click(*Picker.FIELDS["R"])
        picker.pointer.move(*FREE_POINT)
        picks, answers = watch.picks(), watch.answers()
        picker.pointer.chord("ctrl", "shift", "p")
        picker.wait(lambda: watch.picks() > picks, "GNOME Shell's picker")
        gnome_choose(picker, watch, answers, FREE_POINT)
        picker.wait_field("WORD", word(*BACKGROUND))
    finally:
        watch.close()
        shown.terminate()


if mode == "gnome-xwayland":
    @cases.case
    @with_picker
    def gnome_about_window_where_the_program_puts_it(session, picker):
        """mutter centres a modal dialog on its parent and moves it with it: the About
        window's frame stays centred on the work area's size wherever the main window is,
        and still holds the keyboard, above the main window."""
        area = [int(v) for v in
                session.run("xprop", "-root", "_NET_WORKAREA").split("=")[1].split(",")[:4]]

        def about():
            return [w for w in session.windows() if w["name"].endswith(" - InfoForm")]

        for moved in (None, (300, 450)):
            if moved:
                wid = session.run("xdotool", "search", "--name", " - MainForm$").split()[0]
                session.run("xdotool", "windowmove", wid, *map(str, moved))
                picker.wait(lambda: picker.wait(picker._window, "the main window")["rect"]["x"]
                            < 350, "the main window moved")

                # XWayland routes a click by where the X server has the window, which it
                # learns after the compositor has moved it: the click waits for both.
                def placed_alike():
                    info = session.run("xwininfo", "-id", wid)
                    x = int(re.search(r"Absolute upper-left X:\s+(-?\d+)", info).group(1))
                    y = int(re.search(r"Absolute upper-left Y:\s+(-?\d+)", info).group(1))
                    return (x, y) == picker.origin()

                picker.wait(placed_alike, "the X server to have the main window where it shows")
            # F1 opens it as the address does; a key goes to the active window, where a
            # click through XWayland could be lost while another GNOME Shell loads the machine.
            picker.wait(picker.active, "the main window active")
            picker.pointer.keys("F1")
            window = picker.wait(lambda: (lambda a: a[0] if a and a[0]["active"] else None)(
                about()), "the About window")
            rect = window["rect"]
            expected = ((area[2] - rect["width"]) // 2, (area[3] - rect["height"]) // 2)
            assert (abs(rect["x"] - expected[0]) <= 1 and abs(rect["y"] - expected[1]) <= 1), (
                f"the About window's frame {rect} is not at {expected} "
                f"(main window moved to {moved})")
            picker.pointer.keys("Escape")
            picker.wait(lambda: not about(), "the About window closed")
            picker.wait(picker.active, "the main window active again")


CLIENT_WIDTH = 220  # the main window's client area's, whether PALLET is on or off


def read_text(png):
    """The line of text a picture shows, as tesseract reads it (enlarged four times, since
    its models want letters larger than a title bar's)."""
    big = png[:-4] + "-x4.png"
    subprocess.run(["convert", png, "-filter", "point", "-resize", "400%",
                    "-colorspace", "Gray", big], check=True, timeout=TIMEOUT)
    result = subprocess.run(["tesseract", big, "-", "--psm", "7"], capture_output=True,
                            text=True, timeout=TIMEOUT, check=True)
    return " ".join(result.stdout.split())


class TitledPicker(KWinPicker):
    """The picker in a window with a title bar of its own: the client area (and so every
    control's place) starts below the bar, which the compositor counts as the window's."""

    def __init__(self, session, pointer, env):
        super().__init__(session, pointer, env)
        # What the window has above its client area, which first shows at the compact size.
        rect = self.node["rect"]
        assert rect["width"] == CLIENT_WIDTH, rect
        self.top = rect["height"] - Picker.COMPACT_HEIGHT
        assert 16 <= self.top <= 60, f"no title bar above the client area: {rect}"

    def bar(self):
        """The window's frame and the bar's height."""
        rect = self.wait(self._window, "the main window")["rect"]
        assert rect["width"] == CLIENT_WIDTH, rect
        return rect, self.top

    def origin(self):
        rect, top = self.bar()
        return rect["x"], rect["y"] + top

    def size(self):
        rect, top = self.bar()
        return rect["width"], rect["height"] - top


def wait_title_shown(picker, rect, top, title):
    """Waits until the bar at the top of `rect` reads, on the screen as a user reads it (the
    close button left out), as a bar that cuts `title` at its end reads: from its start,
    its first two words at least."""
    start = " ".join(title.split()[:2])
    shown = []

    def readable():
        png = picker.session.area_png(rect["x"], rect["y"], rect["width"] - top, top)
        shown[:] = [read_text(png)]
        return shown[0].startswith(start)

    try:
        picker.wait(readable, f"the title bar to read {start!r}")
    except AssertionError as e:
        raise AssertionError(f"the bar shows {shown} of {title!r}") from e


def with_titled_picker(function):
    """As with_picker, the picker run as a user runs it, who asks Qt for no change of its
    frames: natively under GNOME it draws a title bar of its own."""

    def run():
        session, pointer = shared_session()
        session.run("wl-copy", "--clear", check=False)
        pointer.move(*FREE_POINT)
        env = dict(picker_env(session))
        del env["QT_WAYLAND_DISABLE_WINDOWDECORATION"]
        picker = TitledPicker(session, pointer, env)
        try:
            function(session, picker)
        finally:
            picker.close()

    run.__name__ = function.__name__
    return run


if mode == "gnome-native":
    @cases.case
    @with_titled_picker
    def gnome_native_window_has_a_title_bar_of_its_own(session, picker):
        """GNOME draws no frame around a native window, so the picker draws its own: the
        title from its start (cut at its end where it does not fit), a close button that
        closes the program, no maximise (a double click leaves size and place alone) and a
        drag on the bar that moves the window. The controls keep their places in the
        client area below it; the About window has the same bar."""
        pointer = picker.pointer
        rect, top = picker.bar()
        wait_title_shown(picker, rect, top, picker.node["name"])
        # The controls where they always are, measured from the client area.
        picker.type_into("R", "255")
        picker.wait_field("WORD", "255")
        # A double click on the title maximises nothing: once the picker has handled
        # keys typed after it, the window has its size and place.
        on_title = (rect["x"] + 60, rect["y"] + top // 2)
        pointer.click(*on_title)
        pointer.click(*on_title)
        picker.type_into("G", "1")
        node = picker.wait(picker._window, "the main window")
        assert node["rect"] == rect and not node["maximized"], (node, rect)
        # A drag on the bar moves the window as a frame's would.
        pointer.move(*on_title)
        pointer.down()
        for step in range(1, 11):
            pointer.move(on_title[0] + 10 * step, on_title[1] + 6 * step)
        pointer.up()
        moved = (rect["x"] + 100, rect["y"] + 60)
        picker.wait(lambda: (lambda r: (r["x"], r["y"]) == moved)(
            picker.wait(picker._window, "the main window")["rect"]), "the window moved")
        rect, top = picker.bar()
        picker.wait_field("WORD", str(255 + 256))

        def about():
            return [w for w in session.windows() if w["name"].endswith(" - InfoForm")]

        picker.pointer.keys("F1")
        window = picker.wait(lambda: (lambda a: a[0] if a and a[0]["active"] else None)(
            about()), "the About window")
        frame = window["rect"]
        wait_title_shown(picker, frame, top, window["name"])
        # Its close button closes it alone.
        pointer.click(frame["x"] + frame["width"] - top // 2, frame["y"] + top // 2)
        picker.wait(lambda: not about(), "the About window closed")
        picker.wait(picker.active, "the main window active again")
        # The main window's close button ends the program (with status 0, which
        # close() checks).
        picker.close_requested = True
        pointer.click(rect["x"] + rect["width"] - top // 2, rect["y"] + top // 2)
        picker.process.wait(timeout=TIMEOUT)

    @cases.case
    @with_titled_picker
    def gnome_native_drag_below_the_title_bar_is_held_inside_the_field(session, picker):
        """Below the bar the field's drag is held in the field as without it."""
        drag_past_a_corner(*HELD_DRAGS[0])(session, picker)


visible_cursor_cases_only()

if __name__ == "__main__":
    try:
        status = cases.run(sys.argv[2:])
    finally:
        if _session:
            _session[0].close()
    sys.exit(status)
