"""The About window in the running program: a click on the top label opens it modally,
the main window's taskbar entry is hidden meanwhile (_NET_WM_STATE_SKIP_TASKBAR) and
comes back after, any key but Tab closes it, and its links reach the desktop's opener
and write the desktop shortcut."""

import os
import shutil
import stat
import sys
import tempfile

from picker_e2e import Cases, Picker, run, wait_for, window_geometry, xdo

cases = Cases("about")
MAIL = os.environ.get("PICKER_MAIL", "")

# Client points inside the About window's links: the designed places moved 2 pixels right
# and down, inside PnlBack's 10-pixel border, plus a few pixels into the text.
LBL_LAUNCH_ON_DESKTOP = (12 + 56 + 6, 12 + 80 + 7)
LBL_OPEN_FOLDER_IN = (12 + 56 + 6, 12 + 96 + 7)
LBL_MAIL = (12 + 8 + 6, 12 + 144 + 7)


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
            picker.keys("a" if showing == 1 else "Escape")
            picker.wait(lambda: picker.find_window(" - InfoForm$", visible=False) is None,
                        "the About window to close")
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
            assert mail[1:] == [f"MailTo:{MAIL}?subject=from [pick er.bin] user"], mail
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
            picker.keys("q")
            picker.wait(lambda: picker.find_window(" - InfoForm$", visible=False) is None,
                        "the About window to close")


if __name__ == "__main__":
    sys.exit(cases.run())
