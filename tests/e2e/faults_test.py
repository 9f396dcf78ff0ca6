"""Faults a user can meet, in the running program: another program holding the clipboard,
a desktop folder that is missing or cannot be written, no file manager on the session
bus, no desktop opener installed, a screen read that fails, and a program file without a
version block. Each gives a clear message where one is due, silence elsewhere, and never
a crash or lost state."""

import os
import shutil
import subprocess
import sys
import tempfile
import threading
import time

from picker_e2e import (Cases, Picker, clipboard, half_screen_monitors, run, set_clipboard,
                        set_up_environment,
                        wait_for, window_geometry, window_name, window_viewable, word, xdo)

cases = Cases("faults")

# Client points inside the About window's labels: their designed places moved 2 pixels
# right and down, inside the panel's 10-pixel border, plus a few pixels into the text.
ABOUT_EXE_NAME = (12 + 56 + 10, 12 + 8 + 12)
ABOUT_SHORTCUT = (12 + 56 + 6, 12 + 80 + 7)
ABOUT_FOLDER = (12 + 56 + 6, 12 + 96 + 7)
ABOUT_URL = (12 + 8 + 6, 12 + 128 + 7)
ABOUT_MAIL = (12 + 8 + 6, 12 + 144 + 7)


def click_in(wid, point):
    x, y, _, _ = window_geometry(wid)
    xdo("mousemove", x + point[0], y + point[1], "mousedown", 1, "mouseup", 1)


def shortcut_files(folder):
    return [os.path.join(d, f) for d, _, files in os.walk(folder) for f in files
            if f.endswith(".lnk")]


def choose_menu_item(picker, index):
    """Opens the copy menu with a right click on the swatch and chooses item `index`
    (1 to 6) with the keyboard."""
    before = picker.windows()
    picker.click(*Picker.SWATCH, button=3)
    picker.wait(lambda: picker.windows() - before, "the copy menu")
    picker.keys(*(["Down"] * index), "Return")
    picker.wait(lambda: not (picker.windows() - before), "the copy menu closed")


def close_about_with_a_key(picker, about):
    """A key closes the About window; it reaching the window also shows that no other
    modal window (an error box) came up in between."""
    assert picker.find_window(" - InfoForm$") == about
    picker.close_about("x")


def home_env(home, **extra):
    env = dict(os.environ, HOME=home, XDG_CONFIG_HOME=os.path.join(home, ".config"))
    env.update(extra)
    return env


@cases.case
def another_program_holding_the_clipboard():
    with Picker() as picker:
        for round_ in (1, 2):
            holder = subprocess.Popen(["xclip", "-i", "-selection", "clipboard", "-quiet"],
                                      stdin=subprocess.PIPE, stdout=subprocess.DEVNULL,
                                      stderr=subprocess.DEVNULL, text=True)
            holder.stdin.write(f"held by another program {round_}")
            holder.stdin.close()
            wait_for(lambda: clipboard() == f"held by another program {round_}",
                     "the other program's text on the clipboard")
            choose_menu_item(picker, 6)
            expected = "#FFFFFF;" if round_ == 1 else "#0C0B0A;"
            picker.wait(lambda: clipboard() == expected, f"{expected} on the clipboard")
            # The other program lost the clipboard to the picker and went its way.
            wait_for(lambda: holder.poll() is not None, "the other program to let go")
            picker.type_into("WORD", "658188")  # red 12, green 11, blue 10
            picker.wait_fields({"R": "12", "G": "11", "B": "10"})


class SilentOwner:
    """Another program that owns an X selection and never answers a request for it; it
    notes each request and the name of the window that made it."""

    def __init__(self, selection):
        self.process = subprocess.Popen([os.environ["XCLIPMUTE_BIN"], selection],
                                        stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True)
        if self.process.stdout.readline().strip() != "owned":
            raise RuntimeError(f"xclipmute could not take {selection}")
        self.requests = []
        self._reader = threading.Thread(target=self._read, daemon=True)
        self._reader.start()

    def _read(self):
        for line in self.process.stdout:
            self.requests.append(line.strip())

    def close(self):
        self.process.stdin.close()
        self.process.wait(timeout=10)
        self._reader.join(timeout=10)


# The toolkit's own requests come from this window; each waits 5 s for an answer.
TOOLKIT_REQUESTOR = "Qt Clipboard Requestor Window"


@cases.case
def paste_from_an_owner_that_never_answers_pastes_nothing_at_once():
    rows = (("Ctrl+V", "CLIPBOARD", lambda picker, field: picker.keys("ctrl+v")),
            ("Shift+Insert", "CLIPBOARD", lambda picker, field: picker.keys("shift+Insert")),
            ("the middle button", "PRIMARY", lambda picker, field: picker.click(*field, button=2)))
    with Picker() as picker:
        for name, selection, paste in rows:
            picker.type_into("R", "12")
            owner = SilentOwner(selection)
            try:
                paste(picker, Picker.FIELDS["R"])
                # The window answers the next click: PALLET changes the window's height.
                height = picker.geometry()[3]
                picker.click(*Picker.PALLET)
                picker.wait(lambda: picker.geometry()[3] != height, f"{name}: PALLET switched")
                picker.wait(lambda: owner.requests, f"{name}: the program's question to the owner")
                toolkit = [r for r in owner.requests if r.endswith(TOOLKIT_REQUESTOR)]
                assert not toolkit, f"{name}: the toolkit waited for the owner: {owner.requests}"
            finally:
                owner.close()
            picker.wait_fields({"R": "12"})


class FailingOwner(SilentOwner):
    """Another program that owns an X selection and answers the request for its targets,
    then hangs on the request for the text ("stall") or dies on it ("die")."""

    def __init__(self, selection, how):
        self.process = subprocess.Popen([os.environ["XCLIPSTALL_BIN"], selection, how],
                                        stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True)
        if self.process.stdout.readline().strip() != "owned":
            raise RuntimeError(f"xclipstall could not take {selection}")
        self.requests = []
        self._reader = threading.Thread(target=self._read, daemon=True)
        self._reader.start()

    def close(self):
        if self.process.poll() is None:
            self.process.stdin.close()
        self.process.wait(timeout=10)
        self._reader.join(timeout=10)


# The window stands still for a paste no longer than this: the program's own bound is
# half a second, the toolkit's 5 s.
PASTE_STILL_AT_MOST = 2.5


@cases.case
def paste_whose_owner_fails_after_answering_changes_nothing_and_soon():
    owners = (("an owner that never answers", lambda s: SilentOwner(s), None),
              ("an owner that hangs on the text", lambda s: FailingOwner(s, "stall"),
               "request UTF8_STRING"),
              ("an owner that dies on the text", lambda s: FailingOwner(s, "die"),
               "request UTF8_STRING"))
    ways = (("Ctrl+V", "CLIPBOARD", lambda picker: picker.keys("ctrl+v")),
            ("the middle button", "PRIMARY",
             lambda picker: xdo("mousedown", 2, "mouseup", 2)))
    with Picker() as picker:
        for owner_name, start, text_request in owners:
            for way, selection, paste in ways:
                name = f"{way} from {owner_name}"
                picker.type_into("R", "12")
                picker.wait_fields({"R": "12"})
                swatch = picker.swatch_colour()
                # Selecting the field's text makes the program the selection's owner:
                # the other program takes it afterwards.
                picker.focus_field("R")
                picker.keys("ctrl+a")
                owner = start(selection)
                try:
                    height = picker.geometry()[3]
                    started = time.monotonic()
                    paste(picker)
                    # The window answers the next click once the paste is over.
                    picker.click(*Picker.PALLET)
                    picker.wait(lambda: picker.geometry()[3] != height, f"{name}: PALLET switched")
                    still = time.monotonic() - started
                    assert still < PASTE_STILL_AT_MOST, f"{name}: the window stood still {still:.1f} s"
                    if text_request:
                        picker.wait(lambda: text_request in owner.requests,
                                    f"{name}: the program's request for the text")
                finally:
                    owner.close()
                try:
                    picker.wait_fields({"R": "12"})
                except AssertionError as e:
                    raise AssertionError(f"{name}: {e}") from e
                assert picker.swatch_colour() == swatch, f"{name}: the colour changed"


def copy_from_field(picker, name, text):
    """Types `text` into a field and copies it with Ctrl+C: the program owns the clipboard."""
    picker.type_into(name, text)
    picker.keys("ctrl+a", "ctrl+c")
    picker.wait(lambda: clipboard() == text, f"{text} copied from {name}")


def set_primary(text):
    subprocess.run(["xclip", "-i", "-selection", "primary"], input=text, text=True, check=True,
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    wait_for(lambda: run("xclip", "-o", "-selection", "primary", check=False) == text,
             f"the primary selection holding {text!r}")


def paste_over_field(picker, name, keys):
    picker.focus_field(name)
    picker.keys(*keys)


def middle_click_after_focus(picker, name, primary):
    # A click into a field selects its text, which makes the program the selection's
    # owner: the other program takes it after the focus moved.
    picker.focus_field(name)
    set_primary(primary)
    picker.click(*Picker.FIELDS[name], button=2)


@cases.case
def paste_from_an_owner_that_answers_still_pastes():
    rows = (("Ctrl+V from another program",
             lambda picker: (set_clipboard("34"), paste_over_field(picker, "R", ("ctrl+a", "ctrl+v"))),
             "34"),
            ("Ctrl+V of the program's own copy",
             lambda picker: (copy_from_field(picker, "G", "56"),
                             paste_over_field(picker, "R", ("ctrl+a", "ctrl+v"))), "56"),
            ("the middle button", lambda picker: middle_click_after_focus(picker, "R", "7"), "127"))
    with Picker() as picker:
        for name, paste, expected in rows:
            picker.type_into("R", "12")
            paste(picker)
            try:
                picker.wait_fields({"R": expected})
            except AssertionError as e:
                raise AssertionError(f"{name}: {e}") from e


@cases.case
def long_paste_from_another_program_keeps_its_start():
    # 10 MiB: another program hands it over in parts; WORD keeps eight characters.
    with Picker() as picker:
        set_clipboard("1234567" + "8" * (10 << 20))
        paste_over_field(picker, "WORD", ("ctrl+a", "ctrl+v"))
        picker.wait_fields({"WORD": "12345678"})


@cases.case
def desktop_folder_missing_or_not_writable():
    with tempfile.TemporaryDirectory() as home:
        protected = os.path.join(home, "Protected")
        os.makedirs(protected)
        os.chmod(protected, 0o555)
        try:
            open(os.path.join(protected, "probe"), "w").close()
            # Permissions do not stop this user (root): take a kernel folder instead.
            os.remove(os.path.join(protected, "probe"))
            protected = "/proc/1/fdinfo"
        except OSError:
            pass
        for what, desktop in (("missing", None), ("not writable", protected)):
            if desktop:
                os.makedirs(os.path.join(home, ".config"), exist_ok=True)
                with open(os.path.join(home, ".config", "user-dirs.dirs"), "w") as f:
                    f.write(f'XDG_DESKTOP_DIR="{desktop}"\n')
            with Picker(env=home_env(home)) as picker:
                about = picker.open_about()
                before = picker.windows()
                click_in(about, ABOUT_SHORTCUT)
                box = picker.wait(lambda: [w for w in picker.windows() - before
                                           if window_name(w) == "picker"],
                                  f"the error box ({what} desktop folder)")[0]
                assert window_viewable(about), f"{what}: the About window went away"
                xdo("windowactivate", "--sync", box)
                picker.keys("Return")
                picker.wait(lambda: not window_viewable(box), "the error box to close")
                assert window_viewable(about), f"{what}: the About window closed with the box"
                close_about_with_a_key(picker, about)
            assert shortcut_files(home) == [], shortcut_files(home)
            if desktop and desktop.startswith(home):
                assert os.listdir(desktop) == [], os.listdir(desktop)


@cases.case
def no_file_manager_on_the_session_bus():
    monitor = subprocess.Popen(
        ["dbus-monitor", "--session", "interface='org.freedesktop.FileManager1'"],
        stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
    try:
        with Picker() as picker:
            about = picker.open_about()
            before = picker.windows()
            click_in(about, ABOUT_EXE_NAME)
            close_about_with_a_key(picker, about)
            assert picker.windows() <= before, "a window came up"
            picker.wait_fields({"WORD": "16777215"})
    finally:
        monitor.terminate()
        seen = monitor.communicate(timeout=10)[0]
    # The request went out (and nobody answered it).
    binary = os.path.realpath(os.environ["PICKER_BIN"])
    assert "member=ShowItemProperties" in seen and f'"file://{binary}"' in seen, seen[-2000:]


@cases.case
def no_desktop_opener_installed():
    with tempfile.TemporaryDirectory() as empty:
        with Picker(env=dict(os.environ, PATH=empty)) as picker:
            about = picker.open_about()
            before = picker.windows()
            for link in (ABOUT_URL, ABOUT_MAIL, ABOUT_FOLDER):
                click_in(about, link)
            close_about_with_a_key(picker, about)
            assert picker.windows() <= before, "a window came up"
            picker.type_into("G", "77")  # and the main window carries on
            picker.wait_fields({"WORD": word(0, 77, 0)})


@cases.case
def screen_read_that_fails_keeps_the_colour():
    # Only the left half of the screen is a monitor: the right half has no pixels to read.
    with half_screen_monitors("left"):
        run("xsetroot", "-solid", "#204060")
        with Picker() as picker:
            x, _, width, _ = picker.geometry()
            assert x + width <= 512, "the window is not on the left monitor"
            picker.type_into("WORD", "658188")
            picker.wait_fields({"R": "12", "G": "11", "B": "10"})
            for point, expected in (((900, 600), "658188"), ((20, 700), word(0x20, 0x40, 0x60))):
                picker.move_to(*Picker.SWATCH)
                xdo("mousedown", 1, "mousemove", *point)
                wait_for(lambda: run("xdotool", "getmouselocation").startswith(
                    f"x:{point[0]} y:{point[1]}"), "the pointer over the target")
                xdo("mouseup", 1)
                # Reading the fields clicks them, after the release: no race with the pick.
                picker.wait_fields({"R": "12", "G": "11", "B": "10", "WORD": expected}
                                   if expected == "658188" else {"WORD": expected})


@cases.case
def program_file_without_a_version_block():
    with tempfile.TemporaryDirectory() as folder:
        program = os.path.join(folder, "picker")
        shutil.copy2(os.environ["PICKER_BIN"], program)
        subprocess.run(["objcopy", "--remove-section", ".picker.version", program], check=True)
        with Picker(binary=program) as picker:
            assert picker.caption() == "picker Ver. - MainForm", picker.caption()
            about = picker.open_about()
            assert window_name(about) == "picker Ver. - InfoForm", window_name(about)
            close_about_with_a_key(picker, about)


if __name__ == "__main__":
    set_up_environment()
    sys.exit(cases.run())
