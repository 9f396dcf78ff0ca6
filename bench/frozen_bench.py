#!/usr/bin/env python3
"""From the start of a pick over a frozen screen to its pictures shown, per desktop: the
program's own frozen pick over its screen reader, through bench/frozen_probe.

Starts each headless desktop of capture_bench.py in turn (sway with one output at scale 1,
sway with two at 2 + 1, KWin with the program's desktop file granting its screenshot
interface, GNOME Shell with the portal's permission given), through XWayland and natively,
and starts --runs picks (20) after a first one (which chooses the source and makes the
windows' first resources). For each: the capture's time (from the start to its answer), the
time from the answer to the last output's first frame handed to the display (painted and
flushed), and the whole; medians, and the slowest of the whole. The target is one frame
(16.7 ms) from the capture's answer to the frames.

Usage: bench/frozen_bench.py FROZEN_PROBE [--runs N] [--only NAME...]
"""

import argparse
import os
import statistics
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from capture_bench import DESKTOPS  # noqa: E402
from wayland_session import in_private_namespaces, reexec_in_private_namespaces  # noqa: E402

FRAME_MS = 1000 / 60


def measure(kind, setup, native, probe, runs):
    with kind([probe]) as session:
        if setup:
            setup(session)
        env = dict(session.env, QT_XCB_GL_INTEGRATION="none",
                   QT_WAYLAND_DISABLE_WINDOWDECORATION="1")
        if native:
            env.update(QT_QPA_PLATFORM="wayland")
            env.pop("DISPLAY", None)
        else:
            env.update(QT_QPA_PLATFORM="xcb")
        shown = session.spawn("frozen_probe", [session.bin["frozen_probe"]], env,
                              stdin=subprocess.PIPE, stdout=subprocess.PIPE)
        try:
            if shown.stdout.readline().decode().strip() != "ready":
                raise RuntimeError("frozen_probe did not start:\n" + session.log("frozen_probe"))
            results = []
            for _ in range(runs + 1):
                shown.stdin.write(b"pick\n")
                shown.stdin.flush()
                line = shown.stdout.readline().decode().strip()
                if not line.startswith("shown "):
                    raise RuntimeError(f"frozen_probe said {line!r}:\n"
                                       + session.log("frozen_probe"))
                results.append(tuple(float(v) for v in line.split()[1:4]))
                # The pictures close; the next pick starts on the bare desktop again.
                time.sleep(0.2)
            return results[0], results[1:]
        finally:
            shown.stdin.close()
            shown.wait(timeout=30)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("frozen_probe")
    parser.add_argument("--runs", type=int, default=20)
    parser.add_argument("--only", nargs="*")
    args = parser.parse_args()
    probe = os.path.abspath(args.frozen_probe)
    print(f"{'desktop':<18} {'first':>7} | {'capture':>7} {'show':>6} {'whole':>7} "
          f"{'slowest':>7} {'show>1 frame':>12}  (ms, medians)")
    failed = False
    for name, kind, setup in DESKTOPS:
        for native in (False, True):
            label = f"{name} {'native' if native else 'xwayland'}"
            if args.only and name not in args.only and label not in args.only:
                continue
            try:
                first, rest = measure(kind, setup, native, probe, args.runs)
            except Exception as e:  # report and go on with the next desktop
                print(f"{label:<18} failed: {e}")
                failed = True
                continue
            capture, show, whole = (statistics.median(r[i] for r in rest) for i in range(3))
            late = sum(1 for r in rest if r[1] > FRAME_MS)
            print(f"{label:<18} {first[2]:7.1f} | {capture:7.1f} {show:6.1f} {whole:7.1f} "
                  f"{max(r[2] for r in rest):7.1f} {late:>6}/{len(rest)}", flush=True)
    return 1 if failed else 0


if __name__ == "__main__":
    if not in_private_namespaces():
        reexec_in_private_namespaces()
    sys.exit(main())
