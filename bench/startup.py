#!/usr/bin/env python3
"""Start-up time and memory of the picker against a bare Xlib window (xlogo).

Under a private Xvfb with openbox (tests/support/with-x.sh), starts the picker and xlogo
alternately, each through startup_probe, which times exec to the first map of the
program's window and reads its Rss and Pss one second later. Prints the medians, the
ratio picker/floor and whether any OpenGL driver was mapped into the picker. The CPU
time each program had used by its first map is printed too: other load on the machine
stretches the wall time but hardly the CPU time.

Usage: bench/startup.py [--runs N] [--probe PATH] [--picker PATH] [--floor PROGRAM]
                        [--env NAME=VALUE ...]
--env sets a variable for the picker's runs only (to try what a setting costs).
"""

import argparse
import os
import statistics
import subprocess
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
TARGET_RATIO = 4.0
TARGET_RSS_MIB = 25.0


def parse_args():
    p = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    p.add_argument("--runs", type=int, default=15, help="measured runs of each program")
    p.add_argument("--probe", default=os.path.join(ROOT, "build-bench/bench/startup_probe"))
    p.add_argument("--picker", default=os.path.join(ROOT, "build-bench/src/picker/picker"))
    p.add_argument("--floor", default="xlogo", help="the bare Xlib window to compare with")
    p.add_argument("--qt-floor", default=os.path.join(ROOT, "build-bench/bench/qt_floor"),
                   help="a bare Qt window, shown for reference ('' to leave it out)")
    p.add_argument("--env", action="append", default=[], metavar="NAME=VALUE")
    return p.parse_args()


def probe(args, program, env):
    """One run: map_ms, cpu_ms, rss_kib, pss_kib, gl_drivers and the drivers' names."""
    out = subprocess.run([args.probe, "--", program], env=env, capture_output=True, text=True,
                         timeout=60)
    if out.returncode != 0:
        sys.exit(f"startup_probe failed for {program}:\n{out.stderr}")
    fields = dict(item.split("=", 1) for item in out.stdout.split())
    result = {k: float(fields[k])
              for k in ("map_ms", "cpu_ms", "rss_kib", "pss_kib", "gl_drivers")}
    result["drivers"] = [line.split(": ", 1)[1] for line in out.stderr.splitlines()
                         if "OpenGL driver mapped" in line]
    return result


def inside(args):
    base_env = dict(os.environ)
    # Measure the program as a user starts it: its own default decides about OpenGL.
    base_env.pop("QT_XCB_GL_INTEGRATION", None)
    picker_env = dict(base_env)
    for item in args.env:
        name, _, value = item.partition("=")
        picker_env[name] = value

    # One run of each first, so that all start from warm caches.
    with_qt = bool(args.qt_floor) and os.access(args.qt_floor, os.X_OK)
    probe(args, args.picker, picker_env)
    probe(args, args.floor, base_env)
    if with_qt:
        probe(args, args.qt_floor, base_env)
    picker, floor, qt = [], [], []
    for _ in range(args.runs):
        picker.append(probe(args, args.picker, picker_env))
        floor.append(probe(args, args.floor, base_env))
        if with_qt:
            qt.append(probe(args, args.qt_floor, base_env))

    def median(runs, key):
        return statistics.median(r[key] for r in runs)

    p_map, f_map = median(picker, "map_ms"), median(floor, "map_ms")
    p_cpu, f_cpu = median(picker, "cpu_ms"), median(floor, "cpu_ms")
    p_rss, f_rss = median(picker, "rss_kib") / 1024, median(floor, "rss_kib") / 1024
    p_pss, f_pss = median(picker, "pss_kib") / 1024, median(floor, "pss_kib") / 1024
    ratio = p_map / f_map
    drivers = sorted({d for r in picker for d in r["drivers"]})

    print(f"runs: {args.runs} of each, alternating; medians")
    if args.env:
        print(f"picker environment: {' '.join(args.env)}")
    print(f"{'':10}{'start-up ms':>14}{'CPU ms':>10}{'Rss MiB':>10}{'Pss MiB':>10}")
    print(f"{'picker':10}{p_map:14.1f}{p_cpu:10.1f}{p_rss:10.1f}{p_pss:10.1f}")
    print(f"{os.path.basename(args.floor):10}{f_map:14.1f}{f_cpu:10.1f}{f_rss:10.1f}{f_pss:10.1f}")
    if qt:
        print(f"{'qt_floor':10}{median(qt, 'map_ms'):14.1f}{median(qt, 'cpu_ms'):10.1f}"
              f"{median(qt, 'rss_kib') / 1024:10.1f}{median(qt, 'pss_kib') / 1024:10.1f}"
              "   (a bare Qt window with one line edit, for reference)")
    print(f"ratio picker/floor: {ratio:.2f} (target < {TARGET_RATIO:g}: "
          f"{'met' if ratio < TARGET_RATIO else 'missed'}); "
          f"CPU time used by the first map: {p_cpu / f_cpu:.2f}")
    print(f"load average while measuring: {os.getloadavg()[0]:.2f} on {os.cpu_count()} CPUs")
    print(f"picker Rss: {p_rss:.1f} MiB (target < {TARGET_RSS_MIB:g} MiB: "
          f"{'met' if p_rss < TARGET_RSS_MIB else 'missed'})")
    print("OpenGL drivers mapped into the picker: " + (", ".join(drivers) if drivers else "none"))
    return 0


def main():
    args = parse_args()
    for path in (args.probe, args.picker):
        if not os.access(path, os.X_OK):
            sys.exit(f"not built: {path} (scripts/bench.sh builds it)")
    if os.environ.get("PICKER_BENCH_INSIDE_X") == "1":
        return inside(args)
    # A private X server and window manager, so that nothing else draws or maps meanwhile.
    env = dict(os.environ, PICKER_BENCH_INSIDE_X="1")
    cmd = [os.path.join(ROOT, "tests/support/with-x.sh"), "--wm", "--",
           sys.executable, os.path.abspath(__file__)] + sys.argv[1:]
    return subprocess.run(cmd, env=env).returncode


if __name__ == "__main__":
    sys.exit(main())
