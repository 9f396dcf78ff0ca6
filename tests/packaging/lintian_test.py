#!/usr/bin/env python3
"""Builds the Debian package from the build tree into a temporary folder, as
scripts/package.sh does, and has lintian, Debian's own package checker, judge it: any
error or warning fails the test. Overrides, if ever needed, go into the package with a
one-line reason each."""

import argparse
import glob
import subprocess
import sys
import tempfile


def main():
    p = argparse.ArgumentParser()
    p.add_argument("--build", required=True)
    p.add_argument("--cpack", required=True)
    p.add_argument("--lintian", required=True)
    args = p.parse_args()

    with tempfile.TemporaryDirectory() as out:
        subprocess.run([args.cpack, "-G", "DEB", "--config", f"{args.build}/CPackConfig.cmake",
                        "-B", out], check=True, stdout=subprocess.DEVNULL)
        debs = glob.glob(f"{out}/picker_*.deb")
        if len(debs) != 1:
            print(f"expected one package, found {debs}")
            return 1
        r = subprocess.run([args.lintian, "--fail-on", "error,warning", "--tag-display-limit", "0",
                            debs[0]], capture_output=True, text=True)
        print(r.stdout, end="")
        print(r.stderr, end="", file=sys.stderr)
        tags = [line for line in r.stdout.splitlines() if line[:2] in ("E:", "W:")]
        if r.returncode != 0 or tags:
            print(f"lintian: exit status {r.returncode}, {len(tags)} errors and warnings")
            return 1
        print(f"lintian accepts {debs[0].rsplit('/', 1)[-1]}")
        return 0


if __name__ == "__main__":
    sys.exit(main())
