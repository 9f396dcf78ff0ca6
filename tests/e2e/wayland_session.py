"""A private Wayland desktop for the end-to-end tests: headless sway (with XWayland), a
session bus, pipewire and the desktop portal with its wlroots backend, and a virtual
pointer, all run as an unprivileged user.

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

    def __init__(self, programs):
        """`programs`: paths of programs the session's user must run (copied into the
        session's folder; `self.bin[name]` gives each copy)."""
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
        self.config = os.path.join(self.dir, "sway.config")
        self.envfile = os.path.join(self.home, "sway.env")
        with open(self.config, "w") as f:
            f.write(f"""output HEADLESS-1 resolution {WIDTH}x{HEIGHT} position 0 0
output HEADLESS-1 bg #{''.join(f'{c:02X}' for c in BACKGROUND)} solid_color
seat seat0 xcursor_theme picker-invisible 24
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
            "XCURSOR_PATH": icons,
            "XCURSOR_THEME": "picker-invisible",
            "XCURSOR_SIZE": "24",
            "LC_ALL": "C.UTF-8",
        }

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
                                  "--print-address=1"], self.env,
                         stdout=subprocess.PIPE)
        address = bus.stdout.readline().decode().strip()
        if not address:
            raise AssertionError("no session bus:\n" + self.log("dbus"))
        self.env["DBUS_SESSION_BUS_ADDRESS"] = address
        self.spawn("pipewire", ["pipewire"], self.env)
        self.swaymsg("-t", "get_version")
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
