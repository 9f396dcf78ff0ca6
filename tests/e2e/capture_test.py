"""The capture of every output for a pick over a frozen screen, on a headless Wayland
desktop, read back as the picker gets it (tests/support's capture_dump, which goes through
the program's own screen reader and its list of sources).

  sway-xwayland    sway, the program through XWayland
  sway-native      sway, the program as a Wayland client
  kwin-xwayland    headless KWin, through XWayland, the program's desktop file listing
                   KWin's screenshot interface (KWin's own permission check, not lifted)
  kwin-native      the same as a Wayland client
  kwin-native-scale-2  the same with KWin's output at scale 2
  kwin-refused     KWin without that desktop file: no capture, and the reason is KWin's
  gnome-xwayland   headless GNOME Shell, through XWayland: the desktop portal's screenshot,
                   its permission given beforehand in the permission store
  gnome-native     the same as a Wayland client

Each output shows a test pattern of exact colours (a one-pixel checkerboard and a
gradient, tiled by swaybg). The capture of each output must have the output's device
resolution and be, pixel for pixel, what grim captures of that output alone, and the
pattern itself (swaybg tiles it in device pixels at any scale). Layouts: one output at scale 1, one at scale 2, two outputs at
scales 2 and 1 side by side. Under KWin (one output at scale 1, natively also at scale 2)
capture_dump shows the
pattern itself, full-screen, and the capture must be that pattern; the same under GNOME,
where the portal writes a file for every capture that the program must delete. No file may be left in
the session's home.

Usage: capture_test.py MODE [case...]; needs CAPTURE_DUMP_BIN and VPOINTER_BIN.
"""

import os
import struct
import subprocess
import sys
import zlib

from picker_e2e import TIMEOUT, Cases, wait_for
from wayland_session import (GNOME_HEIGHT, GNOME_WIDTH, KWIN_HEIGHT, KWIN_WIDTH, GnomeSession,
                             KWinSession, Session, in_private_namespaces,
                             reexec_in_private_namespaces)

MODES = ("sway-xwayland", "sway-native", "kwin-xwayland", "kwin-native", "kwin-native-scale-2",
         "kwin-refused", "gnome-xwayland", "gnome-native")
mode = sys.argv[1] if len(sys.argv) > 1 else ""
if mode not in MODES:
    sys.exit(f"usage: {sys.argv[0]} {'|'.join(MODES)} [case...]")
cases = Cases(f"capture_{mode.replace('-', '_')}")
NATIVE = mode in ("sway-native", "kwin-native", "kwin-native-scale-2", "kwin-refused",
                  "gnome-native")
KWIN = mode.startswith("kwin-")
GNOME = mode.startswith("gnome-")
if GNOME and not in_private_namespaces():
    reexec_in_private_namespaces()

TILE = 64
DARK, LIGHT = (0x12, 0x34, 0x56), (0xED, 0xCB, 0xA9)


def pattern_pixel(x, y):
    """The tile's pixel: a one-pixel checkerboard on the left half, a gradient on the right."""
    x, y = x % TILE, y % TILE
    if x < TILE // 2:
        return DARK if (x + y) % 2 == 0 else LIGHT
    return ((x - TILE // 2) * 8, y * 4, 0x80)


def write_png(path):
    rows = b"".join(b"\0" + b"".join(bytes(pattern_pixel(x, y)) for x in range(TILE))
                    for y in range(TILE))

    def chunk(kind, data):
        return (struct.pack(">I", len(data)) + kind + data
                + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF))

    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", TILE, TILE, 8, 2,
                                                                  0, 0, 0))
                + chunk(b"IDAT", zlib.compress(rows)) + chunk(b"IEND", b""))
    os.chmod(path, 0o644)


def read_ppm(data):
    """(width, height, rgb bytes) of a binary PPM."""
    fields, rest = [], data
    while len(fields) < 4:
        rest = rest.lstrip()
        token, _, rest = rest.partition(b"\n") if rest[:1] == b"#" else (None, None, rest)
        if token is not None:
            continue
        end = min(i for i in (rest.find(b" "), rest.find(b"\n"), len(rest)) if i >= 0)
        fields.append(rest[:end])
        rest = rest[end:]
    width, height = int(fields[1]), int(fields[2])
    pixels = rest[1:]
    assert fields[0] == b"P6" and int(fields[3]) == 255 and len(pixels) == width * height * 3
    return width, height, pixels


def home_files(session):
    """The files in the session's home, less the desktop's own settings and caches (.config,
    where KWin's shortcut daemon writes when a window appears; .cache, where KWin keeps its
    index of desktop files and GNOME the sound of its screenshot)."""
    found = []
    for root, _dirs, files in os.walk(session.home):
        if os.path.relpath(root, session.home).split(os.sep)[0] in (".config", ".cache"):
            continue
        found += [os.path.join(root, name) for name in files]
    return sorted(found)


# The layouts: each output's name, logical position and scale.
LAYOUTS = {
    "scale_1": [("HEADLESS-1", 0, 0, 1)],
    "scale_2": [("HEADLESS-1", 0, 0, 2)],
    "scales_2_and_1": [("HEADLESS-1", 0, 0, 2), ("HEADLESS-2", 512, 0, 1)],
}
SIZE = (1024, 768)  # every output's mode, in device pixels


def arrange(session, layout, pattern):
    names = {o["name"] for o in session.outputs()}
    for name, _x, _y, _scale in layout:
        if name not in names:
            session.swaymsg("create_output")
    wanted = {name for name, *_ in layout}
    for name, x, y, scale in layout:
        session.swaymsg("output", name, "enable", "resolution", f"{SIZE[0]}x{SIZE[1]}",
                        "position", str(x), str(y), "scale", str(scale), "bg", pattern, "tile")
    for output in session.outputs():
        if output["name"] not in wanted:
            session.swaymsg("output", output["name"], "disable")

    def arranged():
        active = {o["name"]: o for o in session.outputs() if o["active"]}
        return set(active) == wanted and all(
            active[name]["scale"] == scale and active[name]["rect"]["x"] == x
            for name, x, _y, scale in layout)

    wait_for(arranged, f"the layout {layout}")


def grim_output(session, name):
    return read_ppm(session.run_bytes("grim", "-t", "ppm", "-o", name, "-"))


class CaptureSession(Session):
    def outputs(self):
        import json
        return json.loads(self.swaymsg("-r", "-t", "get_outputs"))

    def run_bytes(self, *args):
        prefix = (["setpriv", f"--reuid={self.uid}", f"--regid={self.gid}", "--clear-groups"]
                  if self.root else [])
        return subprocess.run(prefix + list(args), env=self.env, cwd=self.dir,
                              capture_output=True, timeout=TIMEOUT, check=True).stdout


class CaptureKWinSession(KWinSession):
    SCREENSHOT_CHECKS = True
    SCALE = 2 if mode == "kwin-native-scale-2" else 1

    def _prepare(self, programs):
        super()._prepare(programs)
        if mode == "kwin-refused":
            return
        # What an installed program's desktop file says, naming this session's copy.
        applications = os.path.join(self.home, ".local", "share", "applications")
        os.makedirs(applications)
        with open(os.path.join(applications, "capture-dump.desktop"), "w") as f:
            f.write("[Desktop Entry]\nType=Application\nName=capture_dump\n"
                    f"Exec={self.bin['capture_dump']} --pattern\n"
                    "X-KDE-DBUS-Restricted-Interfaces=org.kde.KWin.ScreenShot2\n")
        for root, dirs, files in os.walk(os.path.join(self.home, ".local")):
            for name in dirs + files:
                os.chown(os.path.join(root, name), self.uid, self.gid)
        os.chown(os.path.join(self.home, ".local"), self.uid, self.gid)


_session = []


def session():
    if not _session:
        kind = CaptureKWinSession if KWIN else GnomeSession if GNOME else CaptureSession
        _session.append(kind([os.environ["CAPTURE_DUMP_BIN"]]))
        if GNOME:
            # What the user's one answer to GNOME's question leaves: every program without
            # an application id may take screenshots.
            _session[0].run("busctl", "--user", "call", "org.freedesktop.impl.portal.PermissionStore",
                            "/org/freedesktop/impl/portal/PermissionStore",
                            "org.freedesktop.impl.portal.PermissionStore", "SetPermission",
                            "sbssas", "screenshot", "true", "screenshot", "", "1", "yes")
        s = _session[0]
        s.pattern = os.path.join(s.dir, "pattern.png")
        write_png(s.pattern)
        s.out = s._owned_dir("captures", 0o755)
    return _session[0]


def dump_env(s):
    env = dict(s.env, QT_XCB_GL_INTEGRATION="none", QT_WAYLAND_DISABLE_WINDOWDECORATION="1")
    if NATIVE:
        env.update(QT_QPA_PLATFORM="wayland")
        del env["DISPLAY"]
    else:
        env.update(QT_QPA_PLATFORM="xcb")
    return env


def parse(printed):
    """{screen name: (geometry, width, height, rgb bytes)} of capture_dump's lines."""
    got = {}
    for line in printed:
        name, x, y, w, h, pw, ph, path = line.split(" ", 7)
        with open(path, "rb") as f:
            width, height, pixels = read_ppm(f.read())
        assert (width, height) == (int(pw), int(ph))
        got[name] = ((int(x), int(y), int(w), int(h)), width, height, pixels)
    return got


def capture(s):
    """Runs capture_dump; returns {screen name: (geometry, width, height, rgb bytes)}."""
    for name in os.listdir(s.out):
        os.remove(os.path.join(s.out, name))
    printed = s.run(s.bin["capture_dump"], s.out, env=dump_env(s), check=False)
    lines = printed.splitlines()
    assert lines and lines[-1].startswith("done "), f"capture_dump said {printed!r}"
    return parse(lines[:-1])


def check_layout(layout):
    s = session()
    arrange(s, layout, s.pattern)
    before = home_files(s)
    expected = {}
    for name, _x, _y, scale in layout:
        # swaybg draws after the output is set up: wait until grim sees the pattern settle.
        def settled(name=name):
            first = grim_output(s, name)
            return first if first[:2] == SIZE and grim_output(s, name) == first else None
        expected[name] = wait_for(settled, f"the pattern on {name}")
    got = capture(s)
    assert len(got) == len(layout), f"captured {sorted(got)}, wanted {len(layout)} outputs"
    # The picker's screens may carry other names through XWayland: match them by place.
    by_x = sorted(got.values(), key=lambda v: v[0][0])
    for (name, _x, _y, scale), (geometry, width, height, pixels) in zip(
            sorted(layout, key=lambda o: o[1]), by_x):
        assert (width, height) == SIZE, f"{name}: captured {width}x{height}, not {SIZE}"
        ew, eh, epixels = expected[name]
        if pixels != epixels:
            wrong = sum(1 for i in range(0, len(pixels), 3) if pixels[i:i + 3] != epixels[i:i + 3])
            raise AssertionError(f"{name} at scale {scale}: {wrong} of {width * height} pixels "
                                 "differ from the output's own capture")
        # swaybg tiles the pattern in device pixels at every scale.
        for y in range(height):
            for x in range(0, width, 5):
                i = (y * width + x) * 3
                assert tuple(pixels[i:i + 3]) == pattern_pixel(x, y), (
                    f"{name} at scale {scale}: pixel {x},{y} is {tuple(pixels[i:i + 3])}, "
                    f"not {pattern_pixel(x, y)}")
    assert home_files(s) == before, f"files left in the home: {home_files(s)}"


def wrong_pixels(width, height, pixels):
    return sum(1 for y in range(height) for x in range(width)
               if tuple(pixels[(y * width + x) * 3:(y * width + x) * 3 + 3]) != pattern_pixel(x, y))


def kwin_capture():
    """capture_dump showing the pattern; captures until the pattern is what it gets.
    Returns the last lines it printed for one capture."""
    s = session()
    shown = s.spawn("capture_dump", [s.bin["capture_dump"], "--pattern", s.out], dump_env(s),
                    stdin=subprocess.PIPE, stdout=subprocess.PIPE)
    try:
        assert shown.stdout.readline().decode().strip() == "shown", s.log("capture_dump")

        def one_capture():
            shown.stdin.write(b"capture\n")
            shown.stdin.flush()
            lines = []
            while True:
                line = shown.stdout.readline().decode().rstrip("\n")
                assert line, "capture_dump ended:\n" + s.log("capture_dump")
                if line.startswith("done ") or line.startswith("failed"):
                    line = line.split(" ")[0] if line.startswith("done ") else line
                    return lines, line
                lines.append(line)

        state = {}

        def pattern_captured():
            lines, end = one_capture()
            state["last"] = (lines, end)
            if end != "done":
                return end if mode == "kwin-refused" else None
            got = parse(lines)
            return got if all(wrong_pixels(w, h, p) == 0 for _g, w, h, p in got.values()) else None

        try:
            return wait_for(pattern_captured, "the pattern in the capture")
        except AssertionError:
            lines, end = state.get("last", ([], ""))
            if end == "done":
                details = {n: wrong_pixels(w, h, p) for n, (_g, w, h, p) in parse(lines).items()}
                raise AssertionError(f"pixels unlike the pattern per output: {details}")
            raise AssertionError(f"capture_dump said {end!r}")
    finally:
        shown.stdin.close()
        shown.wait(timeout=TIMEOUT)


if (KWIN or GNOME) and mode != "kwin-refused":
    SHOWN_SIZE = ((GNOME_WIDTH, GNOME_HEIGHT) if GNOME else
                  (KWIN_WIDTH * CaptureKWinSession.SCALE, KWIN_HEIGHT * CaptureKWinSession.SCALE))

    @cases.case
    def capture_is_the_pattern_at_native_resolution():
        before = home_files(session())
        got = kwin_capture()
        after = home_files(session())
        assert len(got) == 1, f"captured {sorted(got)}"
        (_geometry, width, height, _pixels), = got.values()
        assert (width, height) == SHOWN_SIZE, f"captured {width}x{height}"
        assert after == before, f"files left in the home: {sorted(set(after) - set(before))}"
elif KWIN:
    @cases.case
    def without_the_desktop_file_kwin_refuses_and_the_reason_says_so():
        said = kwin_capture()
        assert "KWin lets only an installed program" in said, f"capture_dump said {said!r}"
else:
    for _layout in LAYOUTS:
        def _case(layout=_layout):
            check_layout(LAYOUTS[layout])
        _case.__name__ = f"capture_is_exact_at_{_layout}"
        cases.case(_case)


if __name__ == "__main__":
    try:
        status = cases.run(sys.argv[2:])
    finally:
        if _session:
            _session[0].close()
    sys.exit(status)
