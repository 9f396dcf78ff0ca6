#!/usr/bin/env python3
"""Start-up time and memory of the picker against a bare Qt window of the same kind.

Under a private Xvfb with openbox (tests/support/with-x.sh), starts the picker, qt_floor
(a bare Qt window with the picker's compact controls and settings: what Qt itself needs
for such a window), xlogo (a bare Xlib window) and, where installed, gpick (a peer)
alternately, each through startup_probe, which times exec to the first map of the
program's window and reads its Rss and Pss one second later. Prints the medians, the
ratios picker/qt_floor and picker/gpick, the memory beyond qt_floor and whether any OpenGL
driver was mapped into the picker. The CPU time each program had used by its first map is
printed too: other load on the machine stretches the wall time but hardly the CPU time.

Usage: bench/startup.py [--runs N] [--probe PATH] [--picker PATH] [--floor PROGRAM]
                        [--peer PROGRAM] [--env NAME=VALUE ...]
--env sets a variable for the picker's runs only (to try what a setting costs).
"""

import argparse
import os
import shutil
import statistics
import subprocess
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
# Against the same kind of bare Qt window, and against the peer.
TARGET_QT_RATIO = 1.10
TARGET_PEER_RATIO = 0.5
TARGET_EXTRA_RSS_MIB = 1.5


def parse_args():
    p = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    p.add_argument("--runs", type=int, default=15, help="measured runs of each program")
    p.add_argument("--probe", default=os.path.join(ROOT, "build-bench/bench/startup_probe"))
    p.add_argument("--picker", default=os.path.join(ROOT, "build-bench/src/picker/picker"))
    p.add_argument("--floor", default="xlogo", help="the bare Xlib window to compare with")
    p.add_argument("--qt-floor", default=os.path.join(ROOT, "build-bench/bench/qt_floor"),
                   help="a bare Qt window of the picker's kind")
    p.add_argument("--peer", default="gpick",
                   help="another colour picker, left out when not installed ('' to leave out)")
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

    programs = [("picker", args.picker, picker_env), ("qt_floor", args.qt_floor, base_env),
                (os.path.basename(args.floor), args.floor, base_env)]
    peer = shutil.which(args.peer) if args.peer else None
    if peer:
        programs.append((os.path.basename(peer), peer, base_env))
    # One run of each first, so that all start from warm caches; then alternate.
    for _, path, env in programs:
        probe(args, path, env)
    runs = {name: [] for name, _, _ in programs}
    for _ in range(args.runs):
        for name, path, env in programs:
            runs[name].append(probe(args, path, env))

    def median(name, key):
        return statistics.median(r[key] for r in runs[name])

    print(f"runs: {args.runs} of each, alternating; medians")
    if args.env:
        print(f"picker environment: {' '.join(args.env)}")
    print(f"{'':10}{'start-up ms':>14}{'CPU ms':>10}{'Rss MiB':>10}{'Pss MiB':>10}")
    for name, _, _ in programs:
        print(f"{name:10}{median(name, 'map_ms'):14.1f}{median(name, 'cpu_ms'):10.1f}"
              f"{median(name, 'rss_kib') / 1024:10.1f}{median(name, 'pss_kib') / 1024:10.1f}")

    def verdict(ok):
        return "met" if ok else "missed"

    qt_ratio = median("picker", "map_ms") / median("qt_floor", "map_ms")
    qt_cpu_ratio = median("picker", "cpu_ms") / median("qt_floor", "cpu_ms")
    print(f"ratio picker/qt_floor: {qt_ratio:.2f} (target <= {TARGET_QT_RATIO:g}: "
          f"{verdict(qt_ratio <= TARGET_QT_RATIO)}); CPU time to the first map: "
          f"{qt_cpu_ratio:.2f}")
    extra_rss = (median("picker", "rss_kib") - median("qt_floor", "rss_kib")) / 1024
    print(f"Rss beyond qt_floor: {extra_rss:+.1f} MiB (target <= {TARGET_EXTRA_RSS_MIB:g}: "
          f"{verdict(extra_rss <= TARGET_EXTRA_RSS_MIB)})")
    if peer:
        name = os.path.basename(peer)
        peer_ratio = median("picker", "map_ms") / median(name, "map_ms")
        print(f"ratio picker/{name}: {peer_ratio:.2f} (target <= {TARGET_PEER_RATIO:g}: "
              f"{verdict(peer_ratio <= TARGET_PEER_RATIO)})")
    else:
        print(f"peer {args.peer or '(none)'}: not installed, left out")
    floor = os.path.basename(args.floor)
    print(f"ratio picker/{floor}: {median('picker', 'map_ms') / median(floor, 'map_ms'):.2f}")
    print(f"load average while measuring: {os.getloadavg()[0]:.2f} on {os.cpu_count()} CPUs")
    drivers = sorted({d for r in runs["picker"] for d in r["drivers"]})
    print("OpenGL drivers mapped into the picker: " + (", ".join(drivers) if drivers else "none"))
    return 0


def main():
    args = parse_args()
    for path in (args.probe, args.picker, args.qt_floor):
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
