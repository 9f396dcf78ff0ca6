#!/usr/bin/env python3
"""Fails when a C or C++ file of the tree differs from what the project's .clang-format
writes, and names each such file. Build folders and installed npm packages are not the
tree's own and are passed over."""

import argparse
import os
import subprocess
import sys

FOLDERS = ("src", "tests", "bench", "fuzz")
ENDINGS = (".c", ".cpp", ".h")
PASSED_OVER = ("node_modules",)


def sources(root):
    for folder in FOLDERS:
        for dirpath, dirnames, filenames in os.walk(os.path.join(root, folder)):
            dirnames[:] = [d for d in dirnames if d not in PASSED_OVER]
            for name in sorted(filenames):
                if name.endswith(ENDINGS):
                    yield os.path.join(dirpath, name)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--clang-format", required=True)
    parser.add_argument("--root", required=True)
    args = parser.parse_args()
    files = list(sources(args.root))
    if not files:
        print("no source files found under", args.root)
        return 1
    differing = []
    for path in files:
        with open(path, "rb") as f:
            text = f.read()
        formatted = subprocess.run([args.clang_format, "--style=file", "--assume-filename=" + path],
                                   input=text, capture_output=True, check=True).stdout
        if formatted != text:
            differing.append(os.path.relpath(path, args.root))
    for path in differing:
        print("not formatted:", path)
    print(f"{len(files) - len(differing)} of {len(files)} files formatted")
    return 1 if differing else 0


if __name__ == "__main__":
    sys.exit(main())
