"""The About window in the running program: a click on the top label opens it modally,
the main window's taskbar entry is hidden meanwhile (_NET_WM_STATE_SKIP_TASKBAR) and
comes back after, any key but Tab closes it, and its links reach the desktop's opener
and write the desktop shortcut."""

import os
import shutil
import stat
import sys
import tempfile

from picker_e2e import (Cases, Picker, Screenshot, contrast_ratio, run, set_up_environment,
                        wait_for, window_geometry, xdo)

cases = Cases("about")
MAIL = os.environ.get("PICKER_MAIL", "")

# Client points inside the About window's links: the designed places moved 2 pixels right
# and down, inside PnlBack's 10-pixel border, plus a few pixels into the text.
LBL_LAUNCH_ON_DESKTOP = (12 + 56 + 6, 12 + 80 + 7)
LBL_OPEN_FOLDER_IN = (12 + 56 + 6, 12 + 96 + 7)
LBL_MAIL = (12 + 8 + 6, 12 + 144 + 7)
# Where the labels on the white panel begin (left, top) and how high they are, by the same
# rule, and the colour each is drawn in: None for the window's text colour.
LABELS = {"LblExeName": ((12 + 56, 12 + 8, 32), None),
          "LblExeVersion": ((12 + 56, 12 + 40, 16), None),
          "lblComment": ((12 + 56, 12 + 56, 16), None),
          "LblLaunchOnDesktop": ((12 + 56, 12 + 80, 16), (128, 0, 0)),
          "lblURL": ((12 + 8, 12 + 128, 16), (0, 0, 128)),
          "LblOsVersion": ((12 + 8, 12 + 168, 16), None),
          "LblMemPhys": ((12 + 8, 12 + 184, 16), None)}
WHITE = (255, 255, 255)


def skips_taskbar(wid):
    return "_NET_WM_STATE_SKIP_TASKBAR" in run("xprop", "-id", wid, "_NET_WM_STATE")


def lnk_fields(path):
    """lnkinfo's "Label : value" lines of a shortcut file, as a dictionary."""
    fields = {}
    for line in run("lnkinfo", path).splitlines():
        label, colon, value = line.partition(":")
        if colon:
            fields[label.strip()] = value.strip()
    return fields


def click_in(wid, point):
    x, y, _, _ = window_geometry(wid)
    xdo("mousemove", x + point[0], y + point[1], "click", 1)


class FakeOpener:
    """An `xdg-open` first on PATH that records each start in a file of its own: the folder
    it started in, then its arguments one a line; and, in a folder of their own, the
    toolkit settings it inherited."""

    def __init__(self, folder):
        self.bin = os.path.join(folder, "bin")
        self.records = os.path.join(folder, "records")
        self.inherited = os.path.join(folder, "inherited")
        os.makedirs(self.bin)
        os.makedirs(self.records)
        os.makedirs(self.inherited)
        script = os.path.join(self.bin, "xdg-open")
        with open(script, "w", encoding="utf-8") as f:
            f.write("#!/bin/sh\n"
                    f"printf '%s\\n' \"${{QT_XCB_GL_INTEGRATION-unset}}\" > '{self.inherited}'/call.$$\n"
                    f"r='{self.records}'/call.$$\n"
                    "{ pwd; printf '%s\\n' \"$@\"; } > \"$r.part\" && mv \"$r.part\" \"$r\"\n")
        os.chmod(script, stat.S_IRWXU)

    def env(self, base):
        env = dict(base)
        env["PATH"] = self.bin + os.pathsep + base.get("PATH", "")
        return env

    def inherited_gl_settings(self):
        """QT_XCB_GL_INTEGRATION as each start saw it ("unset" when it had none)."""
        values = []
        for name in os.listdir(self.inherited):
            with open(os.path.join(self.inherited, name), encoding="utf-8") as f:
                values.append(f.read().strip())
        return values

    def calls(self):
        names = [n for n in os.listdir(self.records) if not n.endswith(".part")]
        result = []
        for name in sorted(names, key=lambda n: os.stat(os.path.join(self.records, n)).st_mtime_ns):
            with open(os.path.join(self.records, name), encoding="utf-8") as f:
                result.append(f.read().split("\n")[:-1])
        return result


@cases.case
def modal_window_hides_the_taskbar_entry_and_any_key_closes_it():
    with Picker() as picker:
        assert not skips_taskbar(picker.wid)
        for showing in (1, 2):
            about = picker.open_about()
            picker.wait(lambda: skips_taskbar(picker.wid), "skip-taskbar on the main window")
            assert picker.find_window(" - InfoForm$") == about
            # The main window takes no input: this click on PALLET is swallowed.
            picker.click(*Picker.PALLET)
            xdo("windowactivate", "--sync", about)
            picker.close_about("a" if showing == 1 else "Escape")
            picker.wait(lambda: not skips_taskbar(picker.wid), "the taskbar entry back")
            assert picker.alive()
            assert picker.geometry()[3] == Picker.COMPACT_HEIGHT, picker.geometry()
        # And the main window takes input again.
        picker.activate()
        picker.click(*Picker.PALLET)
        picker.wait(lambda: picker.geometry()[3] == Picker.FULL_HEIGHT, "the full window")


@cases.case
def links_reach_the_opener_and_the_desktop():
    with tempfile.TemporaryDirectory() as scratch:
        opener = FakeOpener(scratch)
        home = os.path.join(scratch, "home")
        os.makedirs(os.path.join(home, "Desktop"))
        folder = os.path.join(scratch, "my [best] tools; 'v2'")
        os.makedirs(folder)
        program = os.path.join(folder, "pick er.bin")
        shutil.copy2(os.environ["PICKER_BIN"], program)
        env = opener.env(os.environ)
        env["HOME"] = home
        env["XDG_CONFIG_HOME"] = os.path.join(home, ".config")
        # The picker turns OpenGL off for itself alone: what it opens must not inherit that.
        env.pop("QT_XCB_GL_INTEGRATION", None)

        with Picker(env=env, binary=program) as picker:
            about = picker.open_about()
            xdo("windowactivate", "--sync", about)
            # Tab leaves the window open: the click after it still reaches the mail link.
            picker.keys("Tab")
            click_in(about, LBL_MAIL)
            wait_for(lambda: len(opener.calls()) == 1, "the mail request")
            click_in(about, LBL_OPEN_FOLDER_IN)
            wait_for(lambda: len(opener.calls()) == 2, "the folder request")
            mail, open_folder = opener.calls()
            assert mail[1:] == [f"mailto:{MAIL}?subject=from [pick er.bin] user"], mail
            assert open_folder == [folder, folder + "/"], open_folder
            assert opener.inherited_gl_settings() == ["unset", "unset"], \
                opener.inherited_gl_settings()

            click_in(about, LBL_LAUNCH_ON_DESKTOP)
            shortcut = os.path.join(home, "Desktop", "pick er.lnk")
            wait_for(lambda: os.path.exists(shortcut), "the desktop shortcut")
            fields = lnk_fields(shortcut)
            expected = {"Local path": program, "Working directory": folder,
                        "Command line arguments": "/starup"}
            assert {k: fields.get(k) for k in expected} == expected, fields
            assert picker.find_window(" - InfoForm$") == about
            picker.close_about("q")


@cases.case
def texts_read_on_the_white_panel():
    # Whatever the desktop's colour scheme: the panel is white, the links keep their
    # colours and every other text is dark enough to read on white.
    with Picker() as picker:
        about = picker.open_about()
        shot = Screenshot(window=about)
        assert shot.pixel(1, 1) == WHITE and shot.pixel(shot.width - 2, shot.height - 2) == WHITE
        for name, ((left, top, height), colour) in LABELS.items():
            pixels = [shot.pixel(x, y) for y in range(top, top + height)
                      for x in range(left, shot.width - 12)]
            darkest = min(pixels, key=sum)
            if colour:
                assert darkest == colour, f"{name}: darkest pixel {darkest}, not {colour}"
            else:
                ratio = contrast_ratio(darkest, WHITE)
                assert ratio >= 4.5, f"{name}: darkest pixel {darkest}, contrast {ratio:.2f}"
        picker.close_about("Escape")


@cases.case
def address_that_opens_it_is_blue():
    # The main window's address is blue on any scheme: its underline shows pure blue.
    with Picker() as picker:
        shot = Screenshot(window=picker.wid)
        blue = [(x, y) for y in range(15) for x in range(shot.width)
                if shot.pixel(x, y) == (0, 0, 255)]
        assert len(blue) >= 40, f"{len(blue)} blue pixels in the address"


class MailHandler:
    """A mail program registered the freedesktop way in private data and configuration
    folders: a desktop entry for x-scheme-handler/mailto and a mimeapps.list choosing it.
    It records the arguments of each start; a browser stand-in records what reaches it."""

    def __init__(self, folder):
        self.records = os.path.join(folder, "records")
        self.data = os.path.join(folder, "data")
        self.config = os.path.join(folder, "config")
        for d in (self.records, os.path.join(self.data, "applications"), self.config):
            os.makedirs(d)
        for name in ("mailer", "browser"):
            script = os.path.join(folder, name)
            with open(script, "w", encoding="utf-8") as f:
                f.write("#!/bin/sh\n"
                        f"r='{self.records}'/{name}.$$\n"
                        "printf '%s\\n' \"$@\" > \"$r.part\" && mv \"$r.part\" \"$r\"\n")
            os.chmod(script, stat.S_IRWXU)
        with open(os.path.join(self.data, "applications", "picker-test-mailer.desktop"), "w",
                  encoding="utf-8") as f:
            f.write("[Desktop Entry]\nType=Application\nName=Test mailer\n"
                    f"Exec={os.path.join(folder, 'mailer')} %u\n"
                    "MimeType=x-scheme-handler/mailto;\n")
        with open(os.path.join(self.config, "mimeapps.list"), "w", encoding="utf-8") as f:
            f.write("[Default Applications]\nx-scheme-handler/mailto=picker-test-mailer.desktop\n")
        self.browser = os.path.join(folder, "browser")

    def env(self, base):
        """The real xdg-open in its generic mode: no desktop named, so no desktop's own
        opener takes over."""
        env = {k: v for k, v in base.items()
               if k not in ("XDG_CURRENT_DESKTOP", "DESKTOP_SESSION", "KDE_FULL_SESSION",
                            "GNOME_DESKTOP_SESSION_ID", "MATE_DESKTOP_SESSION_ID",
                            "XDG_SESSION_DESKTOP")}
        env.update(XDG_DATA_HOME=self.data, XDG_CONFIG_HOME=self.config, BROWSER=self.browser)
        return env

    def calls(self):
        names = [n for n in os.listdir(self.records) if not n.endswith(".part")]
        result = []
        for name in names:
            with open(os.path.join(self.records, name), encoding="utf-8") as f:
                result.append((name.split(".")[0], f.read().split("\n")[:-1]))
        return result


@cases.case
def mail_link_reaches_the_registered_mail_program():
    with tempfile.TemporaryDirectory() as scratch:
        handler = MailHandler(scratch)
        program = os.environ["PICKER_BIN"]
        assert shutil.which("xdg-open"), "xdg-open (xdg-utils) is not installed"
        with Picker(env=handler.env(os.environ)) as picker:
            about = picker.open_about()
            click_in(about, LBL_MAIL)
            calls = wait_for(handler.calls, "the mail program or the browser started")
            expected = f"mailto:{MAIL}?subject=from [{os.path.basename(program)}] user"
            assert calls == [("mailer", [expected])], calls
            picker.close_about("q")


if __name__ == "__main__":
    set_up_environment()
    sys.exit(cases.run())
