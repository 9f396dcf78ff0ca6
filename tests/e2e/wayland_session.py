"""A private Wayland desktop for the end-to-end tests: headless sway (with XWayland), a
session bus, pipewire and the desktop portal with its wlroots backend, and a virtual
pointer, all run as an unprivileged user; or the same with headless KWin, KDE's portal
backend and KWin's fake input (KWinSession, KWinInput).

sway refuses to run as root, and X clients of its XWayland must run as the same user as
sway: when the tests run as root (as in CI) everything here runs as `nobody`, from a
temporary folder that user can read (the build tree may sit where it cannot).

Every wait polls for a condition with a generous bound; nothing sleeps blindly.
"""

import json
import os
import pwd
import shutil
import signal
import struct
import subprocess
import tempfile

from picker_e2e import TIMEOUT, wait_for

WIDTH, HEIGHT = 1024, 768
BACKGROUND = (0xAA, 0x55, 0x00)

# Cursor names that sway, Qt, XWayland and slurp ask for; every one is invisible.
CURSOR_NAMES = """default left_ptr arrow top_left_arrow crosshair cross tcross hand1 hand2
pointer pointing_hand text xterm ibeam grab grabbing openhand closedhand fleur size_all move
all-scroll wait watch progress left_ptr_watch half-busy not-allowed forbidden crossed_circle
col-resize row-resize split_h split_v sb_h_double_arrow sb_v_double_arrow ew-resize ns-resize
nesw-resize nwse-resize size_hor size_ver size_bdiag size_fdiag top_side bottom_side left_side
right_side top_left_corner top_right_corner bottom_left_corner bottom_right_corner help
question_arrow whats_this dnd-move dnd-copy dnd-link dnd-none dnd-no-drop copy alias
context-menu cell vertical-text zoom-in zoom-out X_cursor""".split()


# Where Debian's cursor themes are; the visible theme the tests draw the pointer with.
SYSTEM_ICONS = "/usr/share/icons"
VISIBLE_CURSOR_THEME = "Adwaita"


def visible_cursor_theme():
    """The name of a cursor theme whose pointer draws, for a session whose programs must see
    a visible cursor. XWayland treats a program whose X cursor shows nothing as one that
    hides it (as games do): it then locks the compositor's pointer in place during a grab
    and moves the X pointer by the mouse's steps, where with a visible cursor it confines
    the compositor's pointer to the grabbing window, as a user's desktop does."""
    cursors = os.path.join(SYSTEM_ICONS, VISIBLE_CURSOR_THEME, "cursors")
    missing = [name for name in ("default", "left_ptr", "hand2")
               if not os.path.exists(os.path.join(cursors, name))]
    if missing:
        raise AssertionError(f"the cursor theme {VISIBLE_CURSOR_THEME} lacks {missing} in "
                             f"{cursors}: is adwaita-icon-theme installed?")
    return VISIBLE_CURSOR_THEME


def write_invisible_cursor(path):
    """An Xcursor file holding one fully transparent 1x1 image."""
    header = struct.pack("<4sIII", b"Xcur", 16, 0x10000, 1)
    toc = struct.pack("<III", 0xFFFD0002, 1, 16 + 12)
    image = struct.pack("<IIIIIIIIII", 36, 0xFFFD0002, 1, 1, 1, 1, 0, 0, 0, 0)
    with open(path, "wb") as f:
        f.write(header + toc + image)


def session_processes(runtime, name=None):
    """The processes (named `name`, if given) whose environment names `runtime` as their
    runtime folder: the ones this session started, and their children."""
    found = []
    mark = f"XDG_RUNTIME_DIR={runtime}".encode()
    for pid in os.listdir("/proc"):
        if not pid.isdigit():
            continue
        try:
            if name is not None:
                with open(f"/proc/{pid}/comm") as f:
                    if f.read().strip() != name:
                        continue
            with open(f"/proc/{pid}/environ", "rb") as f:
                if mark in f.read().split(b"\0"):
                    found.append(int(pid))
        except OSError:
            continue
    return found


class Session:
    """Use as a context manager; leaving the block ends every process it started."""

    def __init__(self, programs, cursor_theme=None):
        """`programs`: paths of programs the session's user must run (copied into the
        session's folder; `self.bin[name]` gives each copy). `cursor_theme`: an installed
        cursor theme that draws, for the compositor and every program; without it every
        cursor is invisible (see visible_cursor_theme)."""
        self.cursor_theme = cursor_theme
        self.root = os.geteuid() == 0
        if self.root:
            user = pwd.getpwnam("nobody")
            self.uid, self.gid = user.pw_uid, user.pw_gid
        else:
            self.uid, self.gid = os.getuid(), os.getgid()
        self.dir = tempfile.mkdtemp(prefix="picker-wayland-")
        os.chmod(self.dir, 0o755)
        self.processes = []
        self.logs = {}
        try:
            self._prepare(programs)
            self._start()
        except BaseException:
            self.close()
            raise

    # --- set-up -----------------------------------------------------------------

    def _owned_dir(self, name, mode=0o700):
        path = os.path.join(self.dir, name)
        os.mkdir(path, mode)
        os.chown(path, self.uid, self.gid)
        return path

    def _prepare(self, programs):
        # XWayland, run as the session's user, puts its socket here; a fresh machine may
        # not have the folder yet, and only root may make it as X servers want it.
        if self.root and not os.path.isdir("/tmp/.X11-unix"):
            os.makedirs("/tmp/.X11-unix", exist_ok=True)
            os.chmod("/tmp/.X11-unix", 0o1777)
        self.home = self._owned_dir("home")
        self.runtime = self._owned_dir("runtime")
        self.logdir = self._owned_dir("logs", 0o755)
        bindir = os.path.join(self.dir, "bin")
        os.mkdir(bindir, 0o755)
        self.bin = {}
        for path in programs:
            copy = os.path.join(bindir, os.path.basename(path))
            shutil.copy(path, copy)
            os.chmod(copy, 0o755)
            self.bin[os.path.basename(path)] = copy
        icons = os.path.join(self.dir, "icons")
        cursors = os.path.join(icons, "picker-invisible", "cursors")
        os.makedirs(cursors)
        write_invisible_cursor(os.path.join(cursors, CURSOR_NAMES[0]))
        for name in CURSOR_NAMES[1:]:
            os.symlink(CURSOR_NAMES[0], os.path.join(cursors, name))
        with open(os.path.join(icons, "picker-invisible", "index.theme"), "w") as f:
            f.write("[Icon Theme]\nName=picker-invisible\n")
        theme = self.cursor_theme or "picker-invisible"
        self.config = os.path.join(self.dir, "sway.config")
        self.envfile = os.path.join(self.home, "sway.env")
        with open(self.config, "w") as f:
            f.write(f"""output HEADLESS-1 resolution {WIDTH}x{HEIGHT} position 0 0
output HEADLESS-1 bg #{''.join(f'{c:02X}' for c in BACKGROUND)} solid_color
seat seat0 xcursor_theme {theme} 24
xwayland enable
default_border none
default_floating_border none
focus_follows_mouse no
exec /usr/bin/env > {self.envfile}
""")
        os.chmod(self.config, 0o644)
        self.base_env = {
            "PATH": "/usr/local/bin:/usr/bin:/bin",
            "HOME": self.home,
            "XDG_RUNTIME_DIR": self.runtime,
            "XCURSOR_PATH": SYSTEM_ICONS if self.cursor_theme else icons,
            "XCURSOR_THEME": theme,
            "XCURSOR_SIZE": "24",
            "LC_ALL": "C.UTF-8",
        }

    def bus_env(self, env):
        """The session bus's environment: the bus looks for the user's own services under
        XDG_DATA_HOME, which it does not derive from HOME (but from the user's entry in
        the password file, none for nobody)."""
        return dict(env, XDG_DATA_HOME=os.path.join(self.home, ".local", "share"))

    def spawn(self, name, args, env, stdin=None, stdout=None):
        """Starts a program as the session's user, in a process group of its own, its output
        going to the log `name` (see log())."""
        log = open(os.path.join(self.logdir, name + ".log"), "wb")
        self.logs[name] = log.name
        prefix = []
        if self.root:
            prefix = ["setpriv", f"--reuid={self.uid}", f"--regid={self.gid}", "--clear-groups"]
        process = subprocess.Popen(prefix + [str(a) for a in args], env=env, cwd=self.dir,
                                   stdin=stdin or subprocess.DEVNULL,
                                   stdout=stdout or log, stderr=log, start_new_session=True)
        self.processes.append(process)
        return process

    def run(self, *args, env=None, check=True, input=None, timeout=TIMEOUT):
        """Runs a program as the session's user and returns its standard output."""
        prefix = []
        if self.root:
            prefix = ["setpriv", f"--reuid={self.uid}", f"--regid={self.gid}", "--clear-groups"]
        result = subprocess.run(prefix + [str(a) for a in args], env=env or self.env,
                                cwd=self.dir, capture_output=True, text=True, input=input,
                                timeout=timeout, check=False)
        if check and result.returncode != 0:
            raise RuntimeError(f"{args} failed: {result.stderr.strip()}")
        return result.stdout

    def _start(self):
        sway_env = dict(self.base_env, WLR_BACKENDS="headless", WLR_RENDERER="pixman",
                        WLR_LIBINPUT_NO_DEVICES="1")
        self.sway = self.spawn("sway", ["sway", "-c", self.config], sway_env)

        def sway_env_written():
            if self.sway.poll() is not None:
                raise AssertionError("sway ended:\n" + self.log("sway"))
            try:
                with open(self.envfile) as f:
                    pairs = dict(line.rstrip("\n").split("=", 1) for line in f if "=" in line)
            except OSError:
                return None
            return pairs if "SWAYSOCK" in pairs and "DISPLAY" in pairs else None

        pairs = wait_for(sway_env_written, "sway to start", TIMEOUT * 3)
        self.env = dict(self.base_env, WAYLAND_DISPLAY=pairs["WAYLAND_DISPLAY"],
                        SWAYSOCK=pairs["SWAYSOCK"], DISPLAY=pairs["DISPLAY"],
                        XDG_CURRENT_DESKTOP="sway", XDG_SESSION_TYPE="wayland")
        wait_for(lambda: os.path.exists(os.path.join(self.runtime, self.env["WAYLAND_DISPLAY"])),
                 "the Wayland socket")
        # The session bus; the portals it starts on demand inherit this environment.
        bus = self.spawn("dbus", ["dbus-daemon", "--session", "--nofork", "--nopidfile",
                                  f"--address=unix:path={self.runtime}/bus",
                                  "--print-address=1"], self.bus_env(self.env),
                         stdout=subprocess.PIPE)
        address = bus.stdout.readline().decode().strip()
        if not address:
            raise AssertionError("no session bus:\n" + self.log("dbus"))
        self.env["DBUS_SESSION_BUS_ADDRESS"] = address
        self.spawn("pipewire", ["pipewire"], self.env)
        self.swaymsg("-t", "get_version")
        self._wait_for_portal()

    def _wait_for_portal(self):
        # The first question starts the portal and its backends, which takes a while on a
        # busy machine: ask once here, so that no test waits for it.
        def portal_answers():
            try:
                version = self.run("busctl", "--user", "--timeout=60", "get-property",
                                   "org.freedesktop.portal.Desktop",
                                   "/org/freedesktop/portal/desktop",
                                   "org.freedesktop.portal.Screenshot", "version", check=False,
                                   timeout=TIMEOUT * 3)
            except subprocess.TimeoutExpired:
                return False
            return version.strip() == "u 2"

        wait_for(portal_answers, "the desktop portal", TIMEOUT * 3)

    # --- the running session ----------------------------------------------------

    def log(self, name):
        try:
            with open(self.logs[name], errors="replace") as f:
                return f.read()[-4000:]
        except (KeyError, OSError):
            return ""

    def swaymsg(self, *args):
        return self.run("swaymsg", *args)

    def tree(self):
        return json.loads(self.swaymsg("-r", "-t", "get_tree"))

    def outputs(self):
        return json.loads(self.swaymsg("-r", "-t", "get_outputs"))

    def windows(self):
        """Every window (view) in the tree, as sway describes it."""
        found = []

        def walk(node):
            if node.get("pid") and node.get("type") in ("con", "floating_con"):
                found.append(node)
            for child in node.get("nodes", []) + node.get("floating_nodes", []):
                walk(child)

        walk(self.tree())
        return found

    def screenshot_pixel(self, x, y):
        """The colour of one pixel of the output, as grim copies it."""
        ppm = subprocess.run(
            (["setpriv", f"--reuid={self.uid}", f"--regid={self.gid}", "--clear-groups"]
             if self.root else []) + ["grim", "-t", "ppm", "-g", f"{x},{y} 1x1", "-"],
            env=self.env, cwd=self.dir, capture_output=True, timeout=TIMEOUT, check=True).stdout
        return tuple(ppm[-3:])

    def clipboard(self):
        return self.run("wl-paste", "--no-newline", check=False)

    def type_text(self, text):
        self.run("wtype", "-d", "10", "--", text)

    def keys(self, *names):
        args = ["-s", "150"]
        for name in names:
            args += ["-k", name]
        self.run("wtype", *args)

    def close(self):
        for process in reversed(self.processes):
            if process.poll() is None:
                try:
                    os.killpg(process.pid, signal.SIGTERM)
                except ProcessLookupError:
                    pass
        for process in self.processes:
            try:
                process.wait(timeout=10)
            except subprocess.TimeoutExpired:
                os.killpg(process.pid, signal.SIGKILL)
                process.wait()
        # Programs the session bus started (the portals) end with it; any left over still
        # carry the session's runtime folder in their environment.
        for pid in session_processes(self.runtime):
            try:
                os.kill(pid, signal.SIGKILL)
            except ProcessLookupError:
                pass
        shutil.rmtree(self.dir, ignore_errors=True)

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()


class Pointer:
    """The seat's only pointer: a virtual one, driven line by line."""

    def __init__(self, session):
        self.session = session
        self.process = session.spawn("vpointer", [session.bin["vpointer"], WIDTH, HEIGHT],
                                     session.env, stdin=subprocess.PIPE, stdout=subprocess.PIPE)
        self._expect("ready")

    def _expect(self, word):
        line = self.process.stdout.readline().decode().strip()
        if line != word:
            raise AssertionError(f"vpointer said {line!r}:\n" + self.session.log("vpointer"))

    def send(self, command):
        self.process.stdin.write((command + "\n").encode())
        self.process.stdin.flush()
        self._expect("ok")

    def move(self, x, y):
        self.send(f"move {x} {y}")

    def nudge(self, dx, dy):
        self.send(f"rel {dx} {dy}")

    def down(self, button=272):
        self.send(f"down {button}")

    def up(self, button=272):
        self.send(f"up {button}")

    def click(self, x, y, button=272):
        self.move(x, y)
        self.down(button)
        self.up(button)


# --- KWin ------------------------------------------------------------------------

KWIN_WIDTH, KWIN_HEIGHT = 1280, 1024

# Evdev key codes of the keys the tests press through KWin's fake input (a US layout).
KEY_CODES = {"Escape": 1, "BackSpace": 14, "Tab": 15, "Return": 28, "ctrl": 29, "shift": 42,
             "space": 57, "Home": 102, "Up": 103, "Left": 105, "Right": 106, "End": 107,
             "Down": 108, "Delete": 111, "F1": 59}
KEY_CODES.update({str(d): 2 + (d - 1) % 10 for d in range(10)})
for _row, _first in (("qwertyuiop", 16), ("asdfghjkl", 30), ("zxcvbnm", 44)):
    KEY_CODES.update({c: _first + i for i, c in enumerate(_row)})

# A script for KWin's scripting interface: every window KWin manages, printed on KWin's
# standard error after a mark of the question's own.
KWIN_WINDOWS_SCRIPT = """
var found = [];
var windows = workspace.clientList();
for (var i = 0; i < windows.length; i++) {
  var w = windows[i];
  found.push({caption: w.caption, pid: w.pid, x: w.frameGeometry.x, y: w.frameGeometry.y,
              width: w.frameGeometry.width, height: w.frameGeometry.height,
              keepAbove: w.keepAbove, skipTaskbar: w.skipTaskbar, active: w.active,
              x11: w.windowId > 0,
              popup: w.popupWindow});
}
print("%(mark)s " + JSON.stringify(found));
"""

KWIN_CLOSE_SCRIPT = """
var windows = workspace.clientList();
var closed = 0;
for (var i = 0; i < windows.length; i++) {
  if (windows[i].pid == PID && !windows[i].popupWindow) { windows[i].closeWindow(); closed++; }
}
print("%(mark)s " + closed);
"""

# Every window without a frame, so that a window's frame is its client area (as the sway
# session's "default_border none").
KWIN_RULES = """[General]
count=1
rules=1

[1]
Description=no frames
noborder=true
noborderrule=2
"""


class KWinSession(Session):
    """The same desktop with KDE's compositor: headless kwin_wayland with XWayland, a
    session bus and the desktop portal with KDE's backend, whose colour pick goes through
    KWin's own picker. KWin offers its fake input only with permission checks off, and
    refuses root as sway does. Debian's kwin_wayland carries a file capability that a
    container may refuse; the session's copy of the program has none."""

    KWIN = "/usr/bin/kwin_wayland"
    SOCKET = "picker-kwin"
    # Whether KWin asks a program's desktop file before it lets it capture the screen
    # (the capture tests check the real authorisation).
    SCREENSHOT_CHECKS = False
    # The virtual output's scale: KWin's size is logical, so the output has SCALE times
    # KWIN_WIDTH x KWIN_HEIGHT device pixels.
    SCALE = 1

    def __init__(self, programs):
        self._questions = 0
        super().__init__(list(programs) + [self.KWIN])

    def _prepare(self, programs):
        super()._prepare(programs)
        config = os.path.join(self.home, ".config")
        os.makedirs(config)
        with open(os.path.join(config, "kwinrulesrc"), "w") as f:
            f.write(KWIN_RULES)
        for root, dirs, files in os.walk(config):
            for name in dirs + files:
                os.chown(os.path.join(root, name), self.uid, self.gid)
        os.chown(config, self.uid, self.gid)
        self.envfile = os.path.join(self.logdir, "kwin.env")
        self.scripts = os.path.join(self.dir, "scripts")
        os.mkdir(self.scripts, 0o755)
        os.chown(self.scripts, self.uid, self.gid)

    def _start(self):
        env = dict(self.base_env, XDG_CURRENT_DESKTOP="KDE", XDG_SESSION_TYPE="wayland",
                   KWIN_WAYLAND_NO_PERMISSION_CHECKS="1")
        if not self.SCREENSHOT_CHECKS:
            env["KWIN_SCREENSHOT_NO_PERMISSION_CHECKS"] = "1"
        # KWin registers its interfaces on the session bus, which must be there first.
        bus = self.spawn("dbus", ["dbus-daemon", "--session", "--nofork", "--nopidfile",
                                   f"--address=unix:path={self.runtime}/bus",
                                   "--print-address=1"], self.bus_env(env),
                         stdout=subprocess.PIPE)
        address = bus.stdout.readline().decode().strip()
        if not address:
            raise AssertionError("no session bus:\n" + self.log("dbus"))
        env["DBUS_SESSION_BUS_ADDRESS"] = address
        # KWin starts the programs it is given once XWayland is up, with the session's
        # DISPLAY and WAYLAND_DISPLAY: `env` writes them to KWin's standard output.
        with open(self.envfile, "wb") as out:
            self.kwin = self.spawn("kwin", [self.bin["kwin_wayland"], "--virtual", "--xwayland",
                                             "--width", KWIN_WIDTH, "--height", KWIN_HEIGHT,
                                             "--socket", self.SOCKET, "--no-lockscreen",
                                             *(["--scale", str(self.SCALE)] if self.SCALE != 1
                                               else []),
                                             "/usr/bin/env"], env, stdout=out)

        def kwin_env_written():
            if self.kwin.poll() is not None:
                raise AssertionError("kwin_wayland ended:\n" + self.log("kwin"))
            with open(self.envfile, errors="replace") as f:
                pairs = dict(line.rstrip("\n").split("=", 1) for line in f if "=" in line)
            return pairs if "DISPLAY" in pairs and "WAYLAND_DISPLAY" in pairs else None

        pairs = wait_for(kwin_env_written, "kwin_wayland to start", TIMEOUT * 3)
        self.env = dict(env, WAYLAND_DISPLAY=pairs["WAYLAND_DISPLAY"], DISPLAY=pairs["DISPLAY"])
        # The portals the bus starts on demand take the display from the bus.
        self.run("busctl", "--user", "call", "org.freedesktop.DBus", "/org/freedesktop/DBus",
                 "org.freedesktop.DBus", "UpdateActivationEnvironment", "a{ss}", "2",
                 "WAYLAND_DISPLAY", self.env["WAYLAND_DISPLAY"], "DISPLAY", self.env["DISPLAY"])
        self._wait_for_portal()

    # --- the running session ----------------------------------------------------

    def kwin_script(self, body):
        """Runs a KWin script that prints one line after the mark "%(mark)s" and returns
        the rest of that line."""
        self._questions += 1
        mark = f"PICKER-ANSWER-{self._questions}"
        path = os.path.join(self.scripts, f"question{self._questions}.js")
        with open(path, "w") as f:
            f.write(body % {"mark": mark})
        os.chmod(path, 0o644)
        reply = self.run("busctl", "--user", "call", "org.kde.KWin", "/Scripting",
                         "org.kde.kwin.Scripting", "loadScript", "ss", path, mark)
        number = reply.split()[1]
        try:
            self.run("busctl", "--user", "call", "org.kde.KWin", f"/{number}",
                     "org.kde.kwin.Script", "run")

            def answer():
                with open(self.logs["kwin"], errors="replace") as f:
                    for line in f:
                        if line.startswith(f"js: {mark} "):
                            return line[len(f"js: {mark} "):].strip()
                return None

            return wait_for(answer, "KWin's script")
        finally:
            self.run("busctl", "--user", "call", "org.kde.KWin", "/Scripting",
                     "org.kde.kwin.Scripting", "unloadScript", "s", mark, check=False)

    def close_window(self, pid):
        """Closes the windows of process `pid` as a user does: KWin asks the program to
        close them."""
        self.kwin_script(KWIN_CLOSE_SCRIPT.replace("PID", str(int(pid))))

    def clipboard(self):
        # wl-paste waits for a clipboard whose owner does not answer.
        try:
            return self.run("wl-paste", "--no-newline", check=False, timeout=5)
        except subprocess.TimeoutExpired:
            return ""

    def screenshot_pixel(self, x, y):
        """The colour of one pixel of the output, as KWin's screenshot interface gives it."""
        out = self.run("/usr/bin/python3", "-c", KWIN_PIXEL_PROGRAM, x, y)
        return tuple(int(v) for v in out.split())

    def windows(self):
        """Every window KWin manages, described as the sway session describes its views
        (with "keep_above", "skip_taskbar" and "active" besides)."""
        found = []
        for w in json.loads(self.kwin_script(KWIN_WINDOWS_SCRIPT)):
            found.append({"pid": w["pid"], "name": w["caption"], "visible": True,
                          "shell": "xwayland" if w["x11"] else "xdg_shell",
                          "rect": {"x": int(w["x"]), "y": int(w["y"]),
                                   "width": int(w["width"]), "height": int(w["height"])},
                          "window_rect": {"x": 0, "y": 0, "width": int(w["width"]),
                                          "height": int(w["height"])},
                          "keep_above": w["keepAbove"], "skip_taskbar": w["skipTaskbar"],
                          "active": w["active"],
                          "popup": w["popup"]})
        return found


# Reads one pixel of KWin's output through its ScreenShot2 interface, which writes the
# image to a pipe handed over the session bus (the system's Python has GLib's bindings).
KWIN_PIXEL_PROGRAM = r"""
import os, sys
import gi
gi.require_version("Gio", "2.0")
from gi.repository import Gio, GLib
x, y = int(sys.argv[1]), int(sys.argv[2])
bus = Gio.bus_get_sync(Gio.BusType.SESSION, None)
reader, writer = os.pipe()
fds = Gio.UnixFDList.new()
fds.append(writer)
os.close(writer)
reply, _ = bus.call_with_unix_fd_list_sync(
    "org.kde.KWin", "/org/kde/KWin/ScreenShot2", "org.kde.KWin.ScreenShot2", "CaptureArea",
    GLib.Variant("(iiuua{sv}h)", (x, y, 1, 1, {}, 0)), GLib.VariantType("(a{sv})"),
    Gio.DBusCallFlags.NONE, -1, fds, None)
fds = None
meta = reply.unpack()[0]
data = b""
while True:
    chunk = os.read(reader, 65536)
    if not chunk:
        break
    data += chunk
# QImage formats: 4 to 6 hold B, G, R, A in memory; 16 to 18 hold R, G, B, A.
first = data[:4]
if meta["format"] in (4, 5, 6):
    print(first[2], first[1], first[0])
elif meta["format"] in (16, 17, 18):
    print(first[0], first[1], first[2])
else:
    sys.exit(f"unknown image format {meta}")
"""


class KWinInput:
    """The seat's pointer and keyboard through KWin's fake input, driven line by line."""

    def __init__(self, session):
        self.session = session
        self.process = session.spawn("fakeinput", [session.bin["fakeinput"]], session.env,
                                      stdin=subprocess.PIPE, stdout=subprocess.PIPE)
        self._expect("ready")

    send = Pointer.send
    move = Pointer.move
    nudge = Pointer.nudge
    down = Pointer.down
    up = Pointer.up
    click = Pointer.click

    def _expect(self, word):
        line = self.process.stdout.readline().decode().strip()
        if line != word:
            raise AssertionError(f"fakeinput said {line!r}:\n" + self.session.log("fakeinput"))

    def chord(self, *names):
        """Presses the keys in order and releases them in reverse."""
        for name in names:
            self.send(f"press {KEY_CODES[name]}")
        for name in reversed(names):
            self.send(f"release {KEY_CODES[name]}")

    def keys(self, *names):
        for name in names:
            self.chord(name)

    def type_text(self, text):
        self.keys(*text)


# --- GNOME -------------------------------------------------------------------------

GNOME_WIDTH, GNOME_HEIGHT = 1024, 768
SUPPORT = os.path.join(os.path.dirname(os.path.abspath(__file__)), os.pardir, "support")
SHELL_TEST = ("org.gnome.Shell", "/io/github/picker/ShellTest", "io.github.picker.ShellTest")
EXTENSION_UUID = "picker-test@picker.invalid"

# GNOME Shell's settings for the session, in GLib's key file backend: the test extension
# on, no notices, and a plain desktop of the background colour.
GNOME_SETTINGS = f"""[org/gnome/shell]
enabled-extensions=['{EXTENSION_UUID}']
disable-user-extensions=false
welcome-dialog-last-shown-version='999'

[org/gnome/desktop/notifications]
show-banners=false

[org/gnome/desktop/background]
picture-options='none'
primary-color='#{''.join(f'{c:02X}' for c in BACKGROUND)}'
color-shading-type='solid'
"""


def in_private_namespaces():
    """True when this process runs in mount and network namespaces of its own (as the GNOME
    session needs: mutter takes the first free X display and has no option for it)."""
    return os.environ.get("PICKER_PRIVATE_NAMESPACES") == "1"


def reexec_in_private_namespaces():
    """Runs this script again in private mount and network namespaces with a private /tmp
    (a user namespace as well when not root), and never returns."""
    import sys
    user = [] if os.geteuid() == 0 else ["-r"]
    os.environ["PICKER_PRIVATE_NAMESPACES"] = "1"
    script = 'mount -t tmpfs -o mode=1777 tmpfs /tmp && exec "$0" "$@"'
    os.execvp("unshare", ["unshare", *user, "-m", "-n", "--", "sh", "-c", script,
                          sys.executable, *sys.argv])


class GnomeSession(Session):
    """The same desktop with GNOME's: headless GNOME Shell with XWayland, a private system
    bus (the shell asks it for the login manager), a session bus started with the Wayland
    display already named (so that the portal, started early, finds it), pipewire, and the
    desktop portal with GNOME's backend, whose colour pick goes through GNOME Shell's own
    picker. The test extension leaves the overview and gives the windows, the pixels and a
    virtual pointer and keyboard. The pointer's cursor is GNOME's own, visible. Runs only in
    private namespaces (reexec_in_private_namespaces)."""

    SOCKET = "picker-gnome"

    def _prepare(self, programs):
        super()._prepare(programs)
        for key in ("XCURSOR_PATH", "XCURSOR_THEME"):
            del self.base_env[key]
        extension = os.path.join(self.home, ".local", "share", "gnome-shell", "extensions",
                                 EXTENSION_UUID)
        shutil.copytree(os.path.join(SUPPORT, "gnome-shell-extension"), extension)
        settings = os.path.join(self.home, ".config", "glib-2.0", "settings")
        os.makedirs(settings)
        with open(os.path.join(settings, "keyfile"), "w") as f:
            f.write(GNOME_SETTINGS)
        for root, dirs, files in os.walk(self.home):
            for name in dirs + files:
                os.chown(os.path.join(root, name), self.uid, self.gid)
        self.ready = os.path.join(self.logdir, "shell-ready")

    def _bus(self, name, args, env):
        bus = self.spawn(name, ["dbus-daemon", "--nofork", "--nopidfile", "--print-address=1",
                                *args], env, stdout=subprocess.PIPE)
        address = bus.stdout.readline().decode().strip()
        if not address:
            raise AssertionError(f"no {name}:\n" + self.log(name))
        return address

    def _start(self):
        if not in_private_namespaces():
            raise AssertionError("the GNOME session needs private namespaces")
        if not os.path.isdir("/tmp/.X11-unix"):
            os.makedirs("/tmp/.X11-unix")
            os.chmod("/tmp/.X11-unix", 0o1777)
        env = dict(self.base_env, WAYLAND_DISPLAY=self.SOCKET, XDG_SESSION_TYPE="wayland",
                   XDG_CURRENT_DESKTOP="GNOME", GSETTINGS_BACKEND="keyfile",
                   PICKER_SHELL_READY=self.ready)
        config = os.path.join(self.dir, "system-bus.conf")
        shutil.copy(os.path.join(SUPPORT, "system-bus.conf"), config)
        os.chmod(config, 0o644)
        env["DBUS_SYSTEM_BUS_ADDRESS"] = self._bus("system-bus", [f"--config-file={config}"], env)
        env["DBUS_SESSION_BUS_ADDRESS"] = self._bus(
            "dbus", ["--session", f"--address=unix:path={self.runtime}/bus"], self.bus_env(env))
        self.spawn("pipewire", ["pipewire"], env)
        self.shell = self.spawn("gnome-shell", [
            "gnome-shell", "--headless", "--wayland", "--wayland-display", self.SOCKET,
            "--virtual-monitor", f"{GNOME_WIDTH}x{GNOME_HEIGHT}"], env)

        def ready():
            if self.shell.poll() is not None:
                raise AssertionError("gnome-shell ended:\n" + self.log("gnome-shell"))
            return os.path.exists(self.ready) and os.path.getsize(self.ready) > 0

        wait_for(ready, "GNOME Shell to leave its overview", TIMEOUT * 3)

        def xwayland():
            sockets = sorted(n for n in os.listdir("/tmp/.X11-unix") if n.startswith("X"))
            auth = [n for n in os.listdir(self.runtime) if n.startswith(".mutter-Xwaylandauth")]
            return (sockets[0][1:], auth[0]) if sockets and auth else None

        display, auth = wait_for(xwayland, "XWayland's socket")
        self.env = dict(env, DISPLAY=":" + display,
                        XAUTHORITY=os.path.join(self.runtime, auth))
        self.run("busctl", "--user", "call", "org.freedesktop.DBus", "/org/freedesktop/DBus",
                 "org.freedesktop.DBus", "UpdateActivationEnvironment", "a{ss}", "2",
                 "DISPLAY", self.env["DISPLAY"], "XAUTHORITY", self.env["XAUTHORITY"])
        self._wait_for_portal()

    # --- the running session ----------------------------------------------------

    def shell_call(self, method, signature="", *args):
        return self.run("busctl", "--user", "--", "call", *SHELL_TEST, method,
                        *([signature, *args] if signature else []))

    def windows(self):
        """Every window GNOME Shell manages, described as the sway session describes its
        views (with "keep_above", "skip_taskbar", "active" and "maximized" besides)."""
        reply = self.run("busctl", "--user", "--json=short", "call", *SHELL_TEST, "Windows")
        found = []
        for w in json.loads(json.loads(reply)["data"][0]):
            found.append({"pid": w["pid"], "name": w["title"], "visible": w["visible"],
                          "shell": "xwayland" if w["x11"] else "xdg_shell",
                          "rect": {"x": w["x"], "y": w["y"], "width": w["width"],
                                   "height": w["height"]},
                          "window_rect": {"x": w["clientX"] - w["x"], "y": w["clientY"] - w["y"],
                                          "width": w["clientWidth"],
                                          "height": w["clientHeight"]},
                          "keep_above": w["above"], "skip_taskbar": w["skipTaskbar"],
                          "active": w["focus"], "maximized": w["maximized"], "popup": False})
        return found

    def screenshot_pixel(self, x, y):
        """The colour of one pixel of the output, as GNOME Shell's stage shows it."""
        reply = self.shell_call("Pixel", "ii", x, y)
        return tuple(int(v) for v in reply.split()[1:4])

    def area_png(self, x, y, width, height):
        """A PNG of a part of the output, as GNOME Shell's stage shows it (no pointer):
        the path of the file."""
        path = os.path.join(self.logdir, f"area-{x}-{y}-{width}x{height}.png")
        self.shell_call("Area", "iiiis", x, y, width, height, path)
        return path

    def close_window(self, pid):
        self.shell_call("CloseWindows", "i", int(pid))

    def clipboard(self):
        try:
            return self.run("wl-paste", "--no-newline", check=False, timeout=5)
        except subprocess.TimeoutExpired:
            return ""


class GnomeInput:
    """The seat's pointer and keyboard through the test extension's virtual devices."""

    def __init__(self, session, through_xwayland=False):
        self.session = session
        self.through_xwayland = through_xwayland

    def move(self, x, y):
        self.session.shell_call("Move", "dd", x, y)

    def x_pointer(self):
        out = self.session.run("xdotool", "getmouselocation", "--shell")
        found = dict(line.split("=", 1) for line in out.split() if "=" in line)
        return int(found["X"]), int(found["Y"])

    def nudge(self, dx, dy):
        self.session.shell_call("Nudge", "dd", dx, dy)

    def down(self, button=272):
        self.session.shell_call("Button", "ub", button, "true")

    def up(self, button=272):
        self.session.shell_call("Button", "ub", button, "false")

    def click(self, x, y, button=272):
        # From a pixel beside the point: a move to where the pointer already is moves
        # nothing, and a window mapped under it since then would not see it enter.
        self.move(x + 1, y)
        self.move(x, y)
        if self.through_xwayland:
            # A press reaches an X window where the X server has the pointer: XWayland
            # learns the move later than the compositor makes it, and under load a press
            # right after it went to where the pointer had been.
            wait_for(lambda: self.x_pointer() == (x, y), "the X server's pointer at the point")
        self.down(button)
        self.up(button)

    def chord(self, *names):
        """Presses the keys in order and releases them in reverse."""
        for name in names:
            self.session.shell_call("Key", "ub", KEY_CODES[name], "true")
        for name in reversed(names):
            self.session.shell_call("Key", "ub", KEY_CODES[name], "false")

    keys = KWinInput.keys
    type_text = KWinInput.type_text
