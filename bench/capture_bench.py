#!/usr/bin/env python3
"""How long a capture of every output takes, per desktop, for a pick over a frozen screen:
the program's own screen reader and its sources, through tests/support's capture_dump.

Starts each headless desktop of the Wayland tests in turn (tests/e2e/wayland_session.py):
sway with one output at scale 1, sway with two outputs at scales 2 and 1 (wlroots
screencopy), KWin with the program's desktop file naming its screenshot interface (KWin's
ScreenShot2), GNOME Shell with the portal's permission given (the portal's Screenshot);
each through XWayland and natively. capture_dump shows the test pattern full-screen and
captures --runs times; it reports each capture's time from the call to its answer (the
files it then writes are not counted). Prints the median, the fastest and the slowest.
The first capture of a run, which chooses the source, is reported apart.

Runs itself again in private mount and network namespaces (GNOME Shell takes the first
free X display); as root, the desktops run as `nobody`, as in the tests.

Usage: bench/capture_bench.py CAPTURE_DUMP [--runs N] [--only NAME...]
"""

import argparse
import os
import statistics
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(ROOT, "tests", "e2e"))

from wayland_session import (GnomeSession, KWinSession, Session,  # noqa: E402
                             in_private_namespaces, reexec_in_private_namespaces)


class AuthorisedKWin(KWinSession):
    SCREENSHOT_CHECKS = True

    def _prepare(self, programs):
        super()._prepare(programs)
        applications = os.path.join(self.home, ".local", "share", "applications")
        os.makedirs(applications)
        # One for each program the session runs (KWin's own aside).
        for name, path in self.bin.items():
            if name == "kwin_wayland":
                continue
            with open(os.path.join(applications, f"{name}.desktop"), "w") as f:
                f.write(f"[Desktop Entry]\nType=Application\nName={name}\nExec={path}\n"
                        "X-KDE-DBUS-Restricted-Interfaces=org.kde.KWin.ScreenShot2\n")
        for root, dirs, files in os.walk(os.path.join(self.home, ".local")):
            for name in dirs + files:
                os.chown(os.path.join(root, name), self.uid, self.gid)
        os.chown(os.path.join(self.home, ".local"), self.uid, self.gid)


def sway_two_outputs(session):
    session.swaymsg("output", "HEADLESS-1", "scale", "2")
    session.swaymsg("create_output")
    session.swaymsg("output", "HEADLESS-2", "resolution", "1024x768", "position", "512", "0")


def gnome_permission(session):
    session.run("busctl", "--user", "call", "org.freedesktop.impl.portal.PermissionStore",
                "/org/freedesktop/impl/portal/PermissionStore",
                "org.freedesktop.impl.portal.PermissionStore", "SetPermission", "sbssas",
                "screenshot", "true", "screenshot", "", "1", "yes")


# name, session class, set-up, native
DESKTOPS = [
    ("sway-1", Session, None), ("sway-2+1", Session, sway_two_outputs),
    ("kwin", AuthorisedKWin, None), ("gnome", GnomeSession, gnome_permission),
]


def measure(kind, setup, native, dump, runs):
    with kind([dump]) as session:
        if setup:
            setup(session)
        env = dict(session.env, QT_XCB_GL_INTEGRATION="none",
                   QT_WAYLAND_DISABLE_WINDOWDECORATION="1")
        if native:
            env.update(QT_QPA_PLATFORM="wayland")
            env.pop("DISPLAY", None)
        else:
            env.update(QT_QPA_PLATFORM="xcb")
        out = tempfile.mkdtemp(prefix="capture-bench-", dir=session.dir)
        os.chmod(out, 0o777)
        shown = session.spawn("capture_dump", [session.bin["capture_dump"], "--pattern", out],
                              env, stdin=subprocess.PIPE, stdout=subprocess.PIPE)
        try:
            if shown.stdout.readline().decode().strip() != "shown":
                raise RuntimeError("capture_dump did not start:\n" + session.log("capture_dump"))
            times = []
            for _ in range(runs + 1):
                shown.stdin.write(b"capture\n")
                shown.stdin.flush()
                while True:
                    line = shown.stdout.readline().decode().strip()
                    if not line or line.startswith("failed"):
                        raise RuntimeError(f"capture_dump said {line!r}")
                    if line.startswith("done "):
                        times.append(float(line.split()[1]))
                        break
            return times[0], times[1:]
        finally:
            shown.stdin.close()
            shown.wait(timeout=30)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("capture_dump")
    parser.add_argument("--runs", type=int, default=20)
    parser.add_argument("--only", nargs="*")
    args = parser.parse_args()
    dump = os.path.abspath(args.capture_dump)
    print(f"{'desktop':<22} {'first':>8} {'median':>8} {'fastest':>8} {'slowest':>8}  (ms)")
    failed = False
    for name, kind, setup in DESKTOPS:
        for native in (False, True):
            label = f"{name} {'native' if native else 'xwayland'}"
            if args.only and name not in args.only and label not in args.only:
                continue
            try:
                first, times = measure(kind, setup, native, dump, args.runs)
            except Exception as e:  # report and go on with the next desktop
                print(f"{label:<22} failed: {e}")
                failed = True
                continue
            print(f"{label:<22} {first:8.1f} {statistics.median(times):8.1f} "
                  f"{min(times):8.1f} {max(times):8.1f}", flush=True)
    return 1 if failed else 0


if __name__ == "__main__":
    if not in_private_namespaces():
        reexec_in_private_namespaces()
    sys.exit(main())
