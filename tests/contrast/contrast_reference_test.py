"""The program's contrast figures against the reference checkers themselves, under Node:
the accessibility engine most web tests run (axe-core) for the WCAG ratio, APCA's own
package (apca-w3) for Lc. Both are installed from the npm registry by pinned version into
the build tree (package.json here) when the test starts; nothing is kept in the source
tree. The pairs: a table (black and white, the primaries, greys, pairs just under and over
3:1, 4.5:1 and 7:1 with their neighbours one step away, near-black pairs where APCA's soft
clamp and cut-off act) and 100,000 random pairs. Ratios must agree to 1e-9, Lc to 1e-6, and
the line and words shown for each pair must be what the reference figures give."""

import os
import random
import shutil
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
TOOL = os.environ["CONTRAST_TOOL_BIN"]
NODE_DIR = os.environ["CONTRAST_NODE_DIR"]
RANDOM_PAIRS = 100_000

WHITE, BLACK = (255, 255, 255), (0, 0, 0)
PRIMARIES = [(255, 0, 0), (0, 255, 0), (0, 0, 255), (0, 255, 255), (255, 0, 255), (255, 255, 0)]
# Found by a search of every colour on white and on black: the ratios closest under each
# level (4.4999999 on white for 154, 108, 90), and the greys either side of 3, 4.5 and 7.
NEAR_LEVELS = [
    ((152, 154, 48), WHITE), ((51, 100, 44), BLACK), ((154, 108, 90), WHITE),
    ((69, 131, 1), BLACK), ((150, 15, 177), WHITE), ((233, 105, 161), BLACK),
    ((89, 89, 89), BLACK), ((81, 81, 155), BLACK), ((116, 116, 116), BLACK),
    ((111, 111, 185), WHITE), ((81, 81, 155), WHITE), ((89, 89, 89), WHITE),
    ((118, 118, 118), WHITE), ((119, 119, 119), WHITE),
]


def neighbours(rgb):
    """The colour and those one step away in one channel."""
    yield rgb
    for channel in range(3):
        for step in (-1, 1):
            moved = list(rgb)
            moved[channel] += step
            if 0 <= moved[channel] <= 255:
                yield tuple(moved)


def table():
    pairs = [(BLACK, WHITE), (WHITE, BLACK), (WHITE, WHITE), (BLACK, BLACK)]
    for p in PRIMARIES:
        pairs += [(p, WHITE), (WHITE, p), (p, BLACK), (BLACK, p)]
        pairs += [(p, q) for q in PRIMARIES if q != p]
    for g in range(0, 256, 5):
        grey = (g, g, g)
        pairs += [(grey, WHITE), (WHITE, grey), (grey, BLACK), (BLACK, grey)]
    for text, background in NEAR_LEVELS:
        pairs += [(t, background) for t in neighbours(text)]
        pairs += [(background, t) for t in neighbours(text)]
    # Near black: APCA lifts luminances under 0.022 and cuts Lc under its clip.
    dark = range(0, 61, 3)
    pairs += [((a, a, a), (b, b, b)) for a in dark for b in dark]
    pairs += [((a, 0, 0), (0, 0, b)) for a in dark for b in dark]
    return pairs


def random_pairs(count):
    rng = random.Random(20270104)
    return [(tuple(rng.randrange(256) for _ in range(3)), tuple(rng.randrange(256) for _ in range(3)))
            for _ in range(count)]


def install_references():
    node, npm = shutil.which("node"), shutil.which("npm")
    assert node and npm, "Node and npm are needed (scripts/install-deps.sh installs them)"
    os.makedirs(NODE_DIR, exist_ok=True)
    shutil.copy(os.path.join(HERE, "package.json"), os.path.join(NODE_DIR, "package.json"))
    subprocess.run([npm, "install", "--no-audit", "--no-fund", "--ignore-scripts",
                    "--no-package-lock", "--loglevel=error"], cwd=NODE_DIR, check=True,
                   timeout=600)
    return node


def main():
    node = install_references()
    pairs = table()
    print(f"{len(pairs)} pairs of the table, {RANDOM_PAIRS} random ones")
    pairs += random_pairs(RANDOM_PAIRS)
    given = "".join(f"{t[0]} {t[1]} {t[2]} {b[0]} {b[1]} {b[2]}\n" for t, b in pairs)
    printed = subprocess.run([TOOL], input=given, capture_output=True, text=True, check=True,
                             timeout=300).stdout
    assert printed.count("\n") == len(pairs), "the tool printed one line per pair"
    compared = subprocess.run([node, os.path.join(HERE, "compare.mjs")], input=printed,
                              cwd=NODE_DIR, text=True, timeout=600)
    return compared.returncode


if __name__ == "__main__":
    sys.exit(main())
