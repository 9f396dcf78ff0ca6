"""The picker as a D-Bus activatable application, reached as a desktop reaches it: a private
session bus whose service folder holds the built service file (which starts the built
program), and GLib's `gapplication` as the caller, the way a shortcut bound to
`gapplication action ID pick` calls it. The action starts the picker with the pick from
the keyboard on, or reaches the running one; Enter takes the pixel under the pointer;
pick-copy copies #rrggbb and Esc copies nothing; a launcher's activation leaves one
window, active; a picker started directly runs beside the first; without a session bus
the picker starts as it always did."""

import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

from picker_e2e import (TIMEOUT, Cases, ImageWindow, Picker, StartedElsewhere, clipboard,
                        managed_windows, move_pointer, run,
                        set_clipboard, set_up_environment, wait_for, window_viewable, word, xdo)

cases = Cases("dbus")

APP_ID = os.environ["PICKER_APP_ID"]
SERVICES = os.environ["PICKER_DBUS_SERVICES"]  # the folder with the built service file

BUS_CONFIG = """<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>unix:tmpdir=/tmp</listen>
  <auth>EXTERNAL</auth>
  <servicedir>{services}</servicedir>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
"""

PATTERN_SIZE = (120, 120)
PATTERN_PLACE = (40, 60)


def pattern_rgb(x, y):
    return (x + 60, y + 100, (x * 7 + y * 3) & 0xFF)


class PatternWindow(ImageWindow):
    """Another program's window, with a pixel of its own colour at every point."""

    def __init__(self):
        super().__init__("dbus-pattern", PATTERN_SIZE, PATTERN_PLACE, pattern_rgb)


class SessionBus:
    """A private session bus whose service folder is the build's: the programs this test
    starts use it (DBUS_SESSION_BUS_ADDRESS), and it starts the picker on demand, with its
    standard error in `log`."""

    def __enter__(self):
        self.folder = tempfile.mkdtemp(prefix="picker-bus-")
        config = os.path.join(self.folder, "bus.conf")
        with open(config, "w", encoding="utf-8") as f:
            f.write(BUS_CONFIG.format(services=SERVICES))
        self.log = tempfile.NamedTemporaryFile(prefix="picker-stderr-", suffix=".log",
                                               delete=False)
        read, write = os.pipe()
        self.process = subprocess.Popen(
            ["dbus-daemon", "--config-file", config, "--nofork", f"--print-address={write}"],
            pass_fds=(write,), stdout=subprocess.DEVNULL, stderr=self.log)
        os.close(write)
        with os.fdopen(read) as address:
            line = address.readline().strip()
        if not line:
            raise AssertionError("the session bus did not start")
        self.previous = os.environ.get("DBUS_SESSION_BUS_ADDRESS")
        os.environ["DBUS_SESSION_BUS_ADDRESS"] = line
        return self

    def __exit__(self, *exc):
        if self.previous is None:
            os.environ.pop("DBUS_SESSION_BUS_ADDRESS", None)
        else:
            os.environ["DBUS_SESSION_BUS_ADDRESS"] = self.previous
        self.process.terminate()
        self.process.wait()
        shutil.rmtree(self.folder, ignore_errors=True)
        return False

    def owner_pid(self):
        """The process that owns the application's name, or None."""
        out = run("gdbus", "call", "--session", "--dest", "org.freedesktop.DBus",
                  "--object-path", "/org/freedesktop/DBus", "--method",
                  "org.freedesktop.DBus.GetConnectionUnixProcessID", APP_ID, check=False)
        found = re.search(r"uint32 (\d+)", out)
        return int(found.group(1)) if found else None


def gapplication(*args):
    """Runs gapplication as a shortcut would, and fails when it reports an error."""
    result = subprocess.run(["gapplication", *args], capture_output=True, text=True,
                            timeout=TIMEOUT)
    if result.returncode != 0:
        raise AssertionError(f"gapplication {' '.join(args)}: status {result.returncode}, "
                             f"{result.stderr.strip()}")


class ActivatedPicker(Picker):
    """The picker that the bus started for the application's name: its window is found,
    not activated (a pick under way holds the keyboard)."""

    def __init__(self, bus):
        pid = wait_for(bus.owner_pid, "the application's name on the bus")
        self.binary = os.environ["PICKER_BIN"]
        self._stderr = bus.log
        self.process = StartedElsewhere(pid)
        self._ended_by_test = False
        self._checked = False
        self.wid = self.wait(self._find_window, "the main window")
        self.wait(lambda: window_viewable(self.wid), "the window mapped")

    def _end_log(self, failed):
        self._stderr.flush()
        if failed:
            sys.stderr.write(f"the bus's and the program's standard error is kept in "
                             f"{self._stderr.name}\n")


def main_windows():
    """Every picker main window on the screen, of whichever process: the window manager's
    clients that are viewable and named so (xdotool's name match alone lets unnamed child
    windows through)."""
    return sorted(str(wid) for wid in managed_windows() or ()
                  if window_viewable(str(wid)) and
                  re.search(" - MainForm$", run("xdotool", "getwindowname", str(wid), check=False)))


def loupe_of(picker):
    """The picker's viewable window besides its main one: the loupe of a pick under way."""
    return next((w for w in picker.windows() - {picker.wid} if window_viewable(w)), None)


def active_window():
    return run("xdotool", "getactivewindow", check=False).strip()


def take_with_enter(picker):
    """With the pick on, Enter ends it."""
    loupe = picker.wait(lambda: loupe_of(picker), "the pick's loupe")
    xdo("key", "Return")
    picker.wait(lambda: not window_viewable(loupe), "the loupe closed by Enter")


def check_taken(picker, pattern, at):
    """WORD shows the pattern's pixel `at` (read through the clipboard, as a user copies
    a field)."""
    expected = word(*pattern.rgb(*at))
    picker.wait(lambda: picker.field_text("WORD") == expected, f"WORD {expected}")


@cases.case
def action_starts_the_picker_with_the_pick_on_and_enter_takes_the_pixel():
    with SessionBus() as bus, PatternWindow() as pattern:
        at = (37, 81)
        move_pointer(pattern.point(*at))
        assert bus.owner_pid() is None, "a picker runs already"
        gapplication("action", APP_ID, "pick")
        with ActivatedPicker(bus) as picker:
            take_with_enter(picker)
            check_taken(picker, pattern, at)
            assert main_windows() == [picker.wid]


@cases.case
def action_reaches_the_running_picker_while_another_window_is_active():
    with SessionBus() as bus, PatternWindow() as pattern:
        gapplication("launch", APP_ID)
        with ActivatedPicker(bus) as picker:
            for at in ((5, 9), (100, 44)):
                # Another program's window is active: the shortcut works from anywhere.
                viewer = run("xdotool", "search", "--onlyvisible", "--name",
                             "^dbus-pattern$").split()[0]
                xdo("windowactivate", "--sync", viewer)
                move_pointer(pattern.point(*at))
                gapplication("action", APP_ID, "pick")
                take_with_enter(picker)
                check_taken(picker, pattern, at)
                assert main_windows() == [picker.wid], f"windows: {main_windows()}"
            assert bus.owner_pid() == picker.process.pid


@cases.case
def pick_copy_copies_hex_and_esc_copies_nothing():
    with SessionBus() as bus, PatternWindow() as pattern:
        gapplication("launch", APP_ID)
        with ActivatedPicker(bus) as picker:
            before = picker.field_text("WORD")
            set_clipboard("left alone")
            move_pointer(pattern.point(20, 30))
            gapplication("action", APP_ID, "pick-copy")
            loupe = picker.wait(lambda: loupe_of(picker), "the pick's loupe")
            xdo("key", "Escape")
            picker.wait(lambda: not window_viewable(loupe), "the loupe closed by Esc")
            assert picker.alive(), "Esc during the pick closed the picker"
            assert clipboard() == "left alone", f"Esc copied {clipboard()!r}"
            assert picker.field_text("WORD") == before, "Esc changed the colour"
            set_clipboard("left alone")

            at = (90, 15)
            move_pointer(pattern.point(*at))
            gapplication("action", APP_ID, "pick-copy")
            take_with_enter(picker)
            r, g, b = pattern.rgb(*at)
            hex_text = f"#{r:02x}{g:02x}{b:02x}"
            picker.wait(lambda: clipboard() == hex_text, f"{hex_text} on the clipboard")
            check_taken(picker, pattern, at)
            # A plain pick afterwards copies nothing.
            set_clipboard("left alone")
            at = (3, 110)
            move_pointer(pattern.point(*at))
            gapplication("action", APP_ID, "pick")
            take_with_enter(picker)
            picker.wait(lambda: picker.swatch_colour() == pattern.rgb(*at), "the swatch")
            assert clipboard() == "left alone", f"the plain pick copied {clipboard()!r}"


@cases.case
def launch_twice_leaves_one_window_activated():
    with SessionBus() as bus, PatternWindow():
        gapplication("launch", APP_ID)
        with ActivatedPicker(bus) as picker:
            viewer = run("xdotool", "search", "--onlyvisible", "--name",
                         "^dbus-pattern$").split()[0]
            xdo("windowactivate", "--sync", viewer)
            assert active_window() == viewer
            gapplication("launch", APP_ID)
            picker.wait(lambda: active_window() == picker.wid, "the picker activated")
            assert main_windows() == [picker.wid], f"windows: {main_windows()}"
            assert bus.owner_pid() == picker.process.pid


@cases.case
def picker_started_directly_runs_beside_the_one_on_the_bus():
    with SessionBus() as bus:
        gapplication("launch", APP_ID)
        with ActivatedPicker(bus) as first, Picker() as second:
            assert main_windows() == sorted([first.wid, second.wid]), (main_windows(), first.wid,
                                                                       second.wid)
            # The name stays with the first, and the action reaches it alone.
            assert bus.owner_pid() == first.process.pid
            gapplication("action", APP_ID, "pick")
            first.wait(lambda: loupe_of(first), "the first picker's loupe")
            assert loupe_of(second) is None, "the second picker picks too"
            xdo("key", "Escape")
            first.wait(lambda: loupe_of(first) is None, "the loupe closed by Esc")


@cases.case
def without_a_session_bus_the_picker_starts_as_always():
    set_up = {"disabled": "disabled:", "a bus that is gone": "unix:path=/nonexistent/bus"}
    for what, address in set_up.items():
        env = dict(os.environ, DBUS_SESSION_BUS_ADDRESS=address)
        started = time.monotonic()
        with Picker(env=env) as picker:
            picker.keys("ctrl+shift+p")
            picker.wait(lambda: loupe_of(picker), f"the loupe, with {what}")
            xdo("key", "Escape")
            picker.wait(lambda: loupe_of(picker) is None, "the loupe closed")
            print(f"  {what}: window and pick in {time.monotonic() - started:.1f} s", flush=True)


if __name__ == "__main__":
    set_up_environment()
    sys.exit(cases.run())
