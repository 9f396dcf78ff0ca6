#!/usr/bin/env python3
"""What a drag costs the picker: its CPU time per pointer move, for each kind of drag.

Under a private Xvfb with openbox (tests/support/with-x.sh), starts the real picker and
opens PALLET. Then, for each drag (the swatch without Shift, which shows only the
cross-hair; the swatch with Shift held, which shows the loupe; the hue-saturation field;
the value bar; the web palette), it presses the left button in the box, sends a stream of
pointer moves through XTest at a steady rate (1000 a second unless --rate says
otherwise: a quick hand on a fast mouse), waits until the picker is idle again and
releases. The picker's CPU time over the moves (the time all its threads ran, from the
scheduler's account in /proc/PID/task/*/schedstat; utime + stime from /proc/PID/stat,
which counts in 10 ms ticks, where the kernel keeps no such account), divided by their
number, is what each move costs. The drags take turns,
--reps times; the script prints each drag's median and its ratio to the plain swatch drag
of the same run, the rate the moves actually went out at, and per move the context
switches of all the picker's threads and its read and write calls (counts that repeat on
a loaded machine, where CPU time does not).

The moves walk the box row by row, one pixel at a time (a hand moving a thousand pixels a
second at a thousand events a second), three rows apart, so that every move lands on
another pixel. The first moves of each drag (--warm-up) are not counted: the loupe, for
one, is made at its first use.

Usage: bench/drag_bench.py PICKER [--moves N] [--rate PER_SECOND] [--reps K]
                                  [--warm-up N] [--clock schedstat|stat] [--only NAME ...]
"""

import argparse
import ctypes
import os
import re
import statistics
import subprocess
import sys
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
TICKS = os.sysconf("SC_CLK_TCK")

# Client-area boxes of the main window (left, top, width, height): the swatch, the
# hue-saturation field and the value bar inside their frames, the palette's cells.
SWATCH = (8, 24, 57, 57)
FIELD = (2, 114, 180, 100)
BAR = (194, 114, 24, 100)
PALETTE = (2, 220, 216, 36)
PALLET = (20, 96)  # the check box
FULL_HEIGHT = 258

# name, box, Shift held
DRAGS = (("swatch", SWATCH, False), ("swatch+Shift", SWATCH, True), ("field", FIELD, False),
         ("bar", BAR, False), ("palette", PALETTE, False))
BASELINE = "swatch"


def parse_args():
    p = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    p.add_argument("picker", help="the built program (a Release build)")
    p.add_argument("--moves", type=int, default=3000, help="counted moves per drag")
    p.add_argument("--rate", type=float, default=1000.0, help="moves per second")
    p.add_argument("--reps", type=int, default=5, help="turns of all drags")
    p.add_argument("--warm-up", type=int, default=100, help="moves before counting")
    p.add_argument("--clock", choices=("schedstat", "stat"), default=None,
                   help="where the CPU time is read (default: schedstat where the kernel has it)")
    p.add_argument("--only", nargs="*", default=None, metavar="NAME",
                   help="drags to measure (the plain swatch drag is always measured)")
    return p.parse_args()


class XTest:
    """Pointer and key input through the XTest extension, on a connection of our own."""

    def __init__(self):
        self.x11 = ctypes.CDLL("libX11.so.6")
        self.xtst = ctypes.CDLL("libXtst.so.6")
        self.x11.XOpenDisplay.restype = ctypes.c_void_p
        self.x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
        self.display = self.x11.XOpenDisplay(None)
        if not self.display:
            sys.exit("drag_bench: no X display")
        d = ctypes.c_void_p
        self.xtst.XTestFakeMotionEvent.argtypes = [d, ctypes.c_int, ctypes.c_int, ctypes.c_int,
                                                   ctypes.c_ulong]
        self.xtst.XTestFakeButtonEvent.argtypes = [d, ctypes.c_uint, ctypes.c_int, ctypes.c_ulong]
        self.xtst.XTestFakeKeyEvent.argtypes = [d, ctypes.c_uint, ctypes.c_int, ctypes.c_ulong]
        self.x11.XFlush.argtypes = [d]
        self.x11.XSync.argtypes = [d, ctypes.c_int]
        self.x11.XStringToKeysym.restype = ctypes.c_ulong
        self.x11.XStringToKeysym.argtypes = [ctypes.c_char_p]
        self.x11.XKeysymToKeycode.restype = ctypes.c_ubyte
        self.x11.XKeysymToKeycode.argtypes = [d, ctypes.c_ulong]
        self.shift = self.x11.XKeysymToKeycode(self.display, self.x11.XStringToKeysym(b"Shift_L"))

    def move(self, x, y):
        self.xtst.XTestFakeMotionEvent(self.display, -1, x, y, 0)
        self.x11.XFlush(self.display)

    def button(self, pressed):
        self.xtst.XTestFakeButtonEvent(self.display, 1, int(pressed), 0)
        self.x11.XSync(self.display, 0)

    def shift_key(self, pressed):
        self.xtst.XTestFakeKeyEvent(self.display, self.shift, int(pressed), 0)
        self.x11.XSync(self.display, 0)


def stat_seconds(pid):
    """utime + stime of the whole process (all its threads), in seconds: counted in clock
    ticks (10 ms), by sampling."""
    with open(f"/proc/{pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / TICKS


def schedstat_seconds(pid):
    """The time every thread of the process has run, in seconds, to the nanosecond (the
    scheduler's own account, /proc/PID/task/TID/schedstat)."""
    total = 0
    for tid in os.listdir(f"/proc/{pid}/task"):
        try:
            with open(f"/proc/{pid}/task/{tid}/schedstat") as f:
                total += int(f.read().split()[0])
        except FileNotFoundError:  # a thread that ended meanwhile
            pass
    return total / 1e9


def wakeup_counts(pid):
    """Counts that repeat where CPU time does not: the context switches of all the
    process's threads (each time one slept or was preempted), and its read and write
    system calls (/proc/PID/io; X requests and replies, the event pipe's wake-ups)."""
    switches = 0
    for tid in os.listdir(f"/proc/{pid}/task"):
        try:
            with open(f"/proc/{pid}/task/{tid}/status") as f:
                for line in f:
                    if line.startswith(("voluntary_ctxt_switches", "nonvoluntary_ctxt_switches")):
                        switches += int(line.split()[1])
        except FileNotFoundError:  # a thread that ended meanwhile
            pass
    calls = 0
    with open(f"/proc/{pid}/io") as f:
        for line in f:
            if line.startswith(("syscr", "syscw")):
                calls += int(line.split()[1])
    return switches, calls


# The scheduler's account where the kernel keeps one; utime + stime otherwise (or with
# --clock stat), which needs many more moves for the same precision.
cpu_seconds = schedstat_seconds if os.path.exists("/proc/self/schedstat") else stat_seconds


def wait_idle(process, quiet=0.25, timeout=30.0):
    """Waits until the program has used less than 1 % of a CPU for `quiet` seconds (a
    focused field's blinking caret costs a little now and then)."""
    deadline = time.monotonic() + timeout
    samples = [(time.monotonic(), cpu_seconds(process.pid))]
    while time.monotonic() < deadline:
        if process.poll() is not None:
            sys.exit(f"drag_bench: the picker ended (status {process.returncode})")
        time.sleep(0.05)
        now = (time.monotonic(), cpu_seconds(process.pid))
        samples.append(now)
        old = [sample for sample in samples if now[0] - sample[0] >= quiet]
        if old and now[1] - old[-1][1] < 0.01 * (now[0] - old[-1][0]):
            return
    sys.exit("drag_bench: the picker did not come to rest")


def path(box, origin, count):
    """`count` points walking the box row by row, one pixel per move, three rows apart,
    two pixels clear of its edges."""
    left, top = origin[0] + box[0] + 2, origin[1] + box[1] + 2
    width, height = box[2] - 4, box[3] - 4
    rows = list(range(0, height, 3))
    points = []
    row = 0
    while len(points) < count:
        y = top + rows[row % len(rows)]
        xs = range(width) if row % 2 == 0 else range(width - 1, -1, -1)
        points.extend((left + x, y) for x in xs)
        row += 1
    return points[:count]


def send(xtest, points, rate):
    """Sends the moves at `rate` a second; returns the rate achieved."""
    start = time.perf_counter()
    for i, (x, y) in enumerate(points):
        delay = start + i / rate - time.perf_counter()
        if delay > 0:
            time.sleep(delay)
        xtest.move(x, y)
    elapsed = time.perf_counter() - start
    return len(points) / elapsed if elapsed > 0 else float("inf")


def drag(xtest, process, origin, box, shift, args):
    """One drag: the counted moves' CPU time per move in µs, the rate achieved, and the
    context switches and read/write calls per move."""
    points = path(box, origin, args.warm_up + args.moves + 1)
    xtest.move(*points[0])
    wait_idle(process)
    if shift:
        xtest.shift_key(True)
    xtest.button(True)
    wait_idle(process)
    send(xtest, points[1:args.warm_up + 1], args.rate)
    wait_idle(process)
    before = cpu_seconds(process.pid)
    counts_before = wakeup_counts(process.pid)
    rate = send(xtest, points[args.warm_up + 1:], args.rate)
    wait_idle(process)
    used = cpu_seconds(process.pid) - before
    counts = [(after - was) / args.moves
              for after, was in zip(wakeup_counts(process.pid), counts_before)]
    xtest.button(False)
    if shift:
        xtest.shift_key(False)
    wait_idle(process)
    return used / args.moves * 1e6, rate, counts


def run(*command):
    return subprocess.run(command, capture_output=True, text=True, check=False).stdout


def main_window(process):
    deadline = time.monotonic() + 30
    while time.monotonic() < deadline:
        found = run("xdotool", "search", "--onlyvisible", "--pid", str(process.pid), "--name",
                    " - MainForm$").split()
        if found:
            return found[0]
        if process.poll() is not None:
            sys.exit(f"drag_bench: the picker ended (status {process.returncode})")
        time.sleep(0.05)
    sys.exit("drag_bench: the picker's window did not show")


def client_geometry(wid):
    info = run("xwininfo", "-id", wid)
    value = lambda key: int(re.search(key + r":\s+(-?\d+)", info).group(1))
    return value("Absolute upper-left X"), value("Absolute upper-left Y"), value("Height")


def inside(args):
    global cpu_seconds
    if args.clock:
        cpu_seconds = schedstat_seconds if args.clock == "schedstat" else stat_seconds
    drags = [d for d in DRAGS if args.only is None or d[0] in args.only or d[0] == BASELINE]
    env = dict(os.environ)
    env.pop("QT_XCB_GL_INTEGRATION", None)  # the program's own default, as a user runs it
    process = subprocess.Popen([args.picker], env=env, stdout=subprocess.DEVNULL,
                               stderr=subprocess.DEVNULL)
    try:
        xtest = XTest()
        wid = main_window(process)
        run("xdotool", "windowactivate", "--sync", wid)
        left, top, height = client_geometry(wid)
        wait_idle(process)
        if height != FULL_HEIGHT:
            xtest.move(left + PALLET[0], top + PALLET[1])
            xtest.button(True)
            xtest.button(False)
            deadline = time.monotonic() + 30
            while client_geometry(wid)[2] != FULL_HEIGHT:
                if time.monotonic() > deadline:
                    sys.exit("drag_bench: PALLET did not open")
                time.sleep(0.05)
            left, top, _ = client_geometry(wid)
        wait_idle(process)
        costs = {name: [] for name, _, _ in drags}
        switches = {name: [] for name, _, _ in drags}
        calls = {name: [] for name, _, _ in drags}
        rates = []
        for _ in range(args.reps):
            for name, box, shift in drags:
                cost, rate, counts = drag(xtest, process, (left, top), box, shift, args)
                costs[name].append(cost)
                switches[name].append(counts[0])
                calls[name].append(counts[1])
                rates.append(rate)
    finally:
        process.terminate()
        process.wait(timeout=30)

    base = statistics.median(costs[BASELINE])
    print(f"{args.reps} turns of {args.moves} counted moves per drag at {args.rate:g} a second "
          f"(achieved: {min(rates):.0f} to {max(rates):.0f}); CPU time per move, medians")
    print(f"{'drag':14}{'µs/move':>10}{'range':>16}{'× swatch':>10}{'switches':>10}{'r/w calls':>11}")
    for name, _, _ in drags:
        values = costs[name]
        median = statistics.median(values)
        spread = f"{min(values):.0f}–{max(values):.0f}"
        print(f"{name:14}{median:10.0f}{spread:>16}{median / base:10.2f}"
              f"{statistics.median(switches[name]):10.2f}{statistics.median(calls[name]):11.2f}")
    print(f"CPU time read from {'schedstat' if cpu_seconds is schedstat_seconds else 'stat'}; "
          f"load average while measuring: {os.getloadavg()[0]:.2f} on {os.cpu_count()} CPUs")
    return 0


def main():
    args = parse_args()
    args.picker = os.path.abspath(args.picker)
    if not os.access(args.picker, os.X_OK):
        sys.exit(f"drag_bench: not a program: {args.picker}")
    if os.environ.get("PICKER_BENCH_INSIDE_X") == "1":
        return inside(args)
    # A private X server and window manager: nothing else draws or moves the pointer.
    env = dict(os.environ, PICKER_BENCH_INSIDE_X="1")
    cmd = [os.path.join(ROOT, "tests/support/with-x.sh"), "--wm", "--", sys.executable,
           os.path.abspath(__file__)] + sys.argv[1:]
    return subprocess.run(cmd, env=env).returncode


if __name__ == "__main__":
    sys.exit(main())
