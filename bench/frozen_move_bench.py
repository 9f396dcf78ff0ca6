#!/usr/bin/env python3
"""What a pointer move over the frozen screen costs the picker with the loupe shown,
against a plain drag from the swatch: its CPU time per move, as bench/drag_bench.py
reads it (every thread's run time from /proc/PID/task/*/schedstat).

Under headless sway (tests/e2e/wayland_session.py: one 1024 x 768 output at scale 1 and a
virtual pointer), the real picker (the built program given as argument, a Release build)
with PICKER_FROZEN_PICK=1, through XWayland and natively. Each turn, two drags:

  swatch        a press on the swatch and --moves pointer moves over the desktop (the
                frozen pictures show; the moves go to the pressed window), then the release
  frozen+loupe  through XWayland, Shift held while the swatch is pressed and released
                (wtype's virtual keyboard); natively the keyboard pick (the desktop action
                "pick" on the session bus, as Ctrl+Shift+P starts it):
                the pictures stay with the loupe and the cross-hair following the
                pointer; --moves moves over them, then a right click ends the pick

Both send their moves at a steady --rate a second (1000), one device pixel each, walking
the output row by row three rows apart; --warm-up moves before counting. Prints each
drag's median over --reps turns, and the loupe's ratio to the plain drag.

Usage: bench/frozen_move_bench.py PICKER [--moves N] [--rate PER_SECOND] [--reps K]
                                         [--only xwayland|native]
"""

import argparse
import os
import statistics
import subprocess
import sys
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(ROOT, "tests", "e2e"))
from drag_bench import schedstat_seconds  # noqa: E402
from wayland_session import Pointer, Session  # noqa: E402

APP_ID = os.environ.get("PICKER_APP_ID", "io.github.picker.Picker")
SWATCH = (36, 52)   # the swatch's middle, in the window's client coordinates
AREA = (300, 100, 600, 600)  # where the moves walk: clear of the picker's window


def wait_for(condition, what, timeout=30.0, fail=True):
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        found = condition()
        if found:
            return found
        time.sleep(0.05)
    if fail:
        sys.exit(f"frozen_move_bench: no {what}")
    return None


def wait_idle(pid, quiet=0.3, timeout=30.0):
    """Until the program has used less than 1 % of a CPU for `quiet` seconds."""
    deadline = time.monotonic() + timeout
    samples = [(time.monotonic(), schedstat_seconds(pid))]
    while time.monotonic() < deadline:
        time.sleep(0.05)
        now = (time.monotonic(), schedstat_seconds(pid))
        samples.append(now)
        old = [s for s in samples if now[0] - s[0] >= quiet]
        if old and now[1] - old[-1][1] < 0.01 * (now[0] - old[-1][0]):
            return
    sys.exit("frozen_move_bench: the picker did not come to rest")


def path(count):
    left, top, width, height = AREA
    points, row = [], 0
    while len(points) < count:
        y = top + (row * 3) % height
        xs = range(width) if row % 2 == 0 else range(width - 1, -1, -1)
        points.extend((left + x, y) for x in xs)
        row += 1
    return points[:count]


def send(pointer, points, rate):
    start = time.perf_counter()
    for i, (x, y) in enumerate(points):
        delay = start + i / rate - time.perf_counter()
        if delay > 0:
            time.sleep(delay)
        pointer.move(x, y)
    return len(points) / (time.perf_counter() - start)


class Run:
    def __init__(self, session, pointer, native):
        self.session, self.pointer, self.native = session, pointer, native
        env = dict(session.env, QT_XCB_GL_INTEGRATION="none",
                   QT_WAYLAND_DISABLE_WINDOWDECORATION="1", PICKER_FROZEN_PICK="1")
        if native:
            env.update(QT_QPA_PLATFORM="wayland")
            env.pop("DISPLAY", None)
        else:
            env.update(QT_QPA_PLATFORM="xcb")
        self.process = session.spawn("picker", [session.bin["picker"]], env)
        node = wait_for(lambda: self.window(" - MainForm"), "main window")
        rect, inner = node["rect"], node["window_rect"]
        self.swatch = (rect["x"] + inner["x"] + SWATCH[0], rect["y"] + inner["y"] + SWATCH[1])

    def window(self, suffix):
        for node in self.session.windows():
            if node.get("pid") == self.process.pid and (node.get("name") or "").endswith(suffix):
                return node
        return None

    def pictures_shown(self, shown, after):
        wait_for(lambda: bool(self.window("Pick")) == shown,
                 ("frozen pictures" if shown else "end of the pick") + " after " + after)

    def measure(self, points, args):
        send(self.pointer, points[:args.warm_up], args.rate)
        wait_idle(self.process.pid)
        before = schedstat_seconds(self.process.pid)
        rate = send(self.pointer, points[args.warm_up:], args.rate)
        wait_idle(self.process.pid)
        return (schedstat_seconds(self.process.pid) - before) / args.moves * 1e6, rate

    def plain(self, points, args):
        self.pointer.move(*self.swatch)
        wait_idle(self.process.pid)
        self.pointer.down()
        self.pictures_shown(True, "the press")
        cost = self.measure(points, args)
        self.pointer.up()
        self.pictures_shown(False, "the release")
        return cost

    def with_loupe(self, points, args):
        self.pointer.move(*self.swatch)
        wait_idle(self.process.pid)
        if self.native:
            # Natively the keyboard pick, through the desktop action "pick" (wtype's
            # Ctrl+Shift+P is lost now and then): after a Shift drag's release sway 1.7
            # took the keyboard's focus from the pictures, which ends the pick.
            self.session.run("gdbus", "call", "--session", "--dest", APP_ID, "--object-path",
                             "/" + APP_ID.replace(".", "/"), "--method",
                             "org.freedesktop.Application.ActivateAction", "pick", "[]", "{}")
            self.pictures_shown(True, "the action pick")
        else:
            # One virtual keyboard holds Shift over the press and the release; a new
            # virtual keyboard's first keys may be lost while its keymap settles, so the
            # press comes a second after Shift (Ctrl+Shift+P never reaches XWayland).
            shift = self.session.spawn(
                "wtype", ["wtype", "-M", "shift", "-s", "2500", "-m", "shift"], self.session.env)
            time.sleep(1.0)
            self.pointer.down()
            self.pictures_shown(True, "the press with Shift")
            self.pointer.move(self.swatch[0] + 5, self.swatch[1] + 5)
            self.pointer.up()
            shift.wait(timeout=30)
            if not self.window("Pick"):
                sys.exit("frozen_move_bench: the pictures closed at the release (no Shift seen)")
        cost = self.measure(points, args)
        # A right click ends the pick (XWayland may drop a new virtual keyboard's Esc).
        self.pointer.down(273)
        self.pointer.up(273)
        self.pictures_shown(False, "the right click")
        return cost

    def close(self):
        self.process.terminate()
        self.process.wait(timeout=30)


def main():
    p = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    p.add_argument("picker")
    p.add_argument("--moves", type=int, default=3000)
    p.add_argument("--rate", type=float, default=1000.0)
    p.add_argument("--reps", type=int, default=5)
    p.add_argument("--warm-up", type=int, default=100)
    p.add_argument("--only", choices=("xwayland", "native"))
    args = p.parse_args()
    points = path(args.warm_up + args.moves)
    picker = os.path.abspath(args.picker)
    vpointer = os.path.join(os.path.dirname(picker), os.pardir, os.pardir, "tests", "support",
                            "wayland", "vpointer")
    print(f"{args.reps} turns of {args.moves} counted moves at {args.rate:g} a second; "
          "CPU time per move (µs), medians")
    print(f"{'way':10}{'drag':14}{'µs/move':>9}{'range':>12}{'rate':>7}{'× swatch':>10}")
    for way in ("xwayland", "native"):
        if args.only and way != args.only:
            continue
        with Session([picker, os.path.abspath(vpointer)]) as session:
            pointer = Pointer(session)
            run = Run(session, pointer, way == "native")
            try:
                costs = {"swatch": [], "frozen+loupe": []}
                rates = []
                for _ in range(args.reps):
                    for name, drag in (("swatch", run.plain), ("frozen+loupe", run.with_loupe)):
                        cost, rate = drag(points, args)
                        costs[name].append(cost)
                        rates.append(rate)
            finally:
                run.close()
        base = statistics.median(costs["swatch"])
        for name, values in costs.items():
            median = statistics.median(values)
            print(f"{way:10}{name:14}{median:9.1f}{min(values):6.0f}–{max(values):<5.0f}"
                  f"{min(rates):7.0f}{median / base:10.2f}", flush=True)
    print(f"load average while measuring: {os.getloadavg()[0]:.2f} on {os.cpu_count()} CPUs")
    return 0


if __name__ == "__main__":
    sys.exit(main())
