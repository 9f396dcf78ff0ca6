"""The copy menu's CSS forms read back by a real browser: headless Chromium draws every
text of a few thousand swatches, and each pixel must be the colour's three bytes exactly.

The texts come from the program's code (the colour_forms tool, COLOUR_FORMS_BIN). Two
ways of drawing are read: a canvas filled with each text as its fill style, read through
getImageData and printed into the page (--dump-dom), and page elements with each text as
their background colour, read from a screenshot (--screenshot). Colour management is off
(--force-color-profile=srgb) and drawing is in software (--disable-gpu).

The colours: the 216 web colours (the cube's corners among them), the 256 greys, a seeded
random sample, colours with one dark channel beside bright ones (where Chromium's oklch()
arithmetic is farthest from CSS Color 4's), and every CSS named colour: the browser draws
each of the 148 names, and the program must give that name (or the one it prefers of two,
README "The longer copy menu") for the colour drawn.

Run as root in CI: Chromium then needs --no-sandbox, which is passed always (the browser
only opens the test's own page).
"""

import html
import json
import os
import random
import re
import shutil
import struct
import subprocess
import sys
import tempfile
import zlib

CSS_FORMS = ("CSS hexadecimal", "CSS rgb", "CSS hsl", "CSS oklch", "CSS name")
CHROMIUM_TIMEOUT = 180  # seconds for one browser run
SWATCH = 4  # pixels a side of a screenshot swatch; the centre pixel is read
COLUMNS = 200  # swatches a row

# CSS Color 4's 148 colour keywords, written here apart from the program's table.
CSS_KEYWORDS = """aliceblue antiquewhite aqua aquamarine azure beige bisque black
blanchedalmond blue blueviolet brown burlywood cadetblue chartreuse chocolate coral
cornflowerblue cornsilk crimson cyan darkblue darkcyan darkgoldenrod darkgray darkgreen
darkgrey darkkhaki darkmagenta darkolivegreen darkorange darkorchid darkred darksalmon
darkseagreen darkslateblue darkslategray darkslategrey darkturquoise darkviolet deeppink
deepskyblue dimgray dimgrey dodgerblue firebrick floralwhite forestgreen fuchsia gainsboro
ghostwhite gold goldenrod gray green greenyellow grey honeydew hotpink indianred indigo ivory
khaki lavender lavenderblush lawngreen lemonchiffon lightblue lightcoral lightcyan
lightgoldenrodyellow lightgray lightgreen lightgrey lightpink lightsalmon lightseagreen
lightskyblue lightslategray lightslategrey lightsteelblue lightyellow lime limegreen linen
magenta maroon mediumaquamarine mediumblue mediumorchid mediumpurple mediumseagreen
mediumslateblue mediumspringgreen mediumturquoise mediumvioletred midnightblue mintcream
mistyrose moccasin navajowhite navy oldlace olive olivedrab orange orangered orchid
palegoldenrod palegreen paleturquoise palevioletred papayawhip peachpuff peru pink plum
powderblue purple rebeccapurple red rosybrown royalblue saddlebrown salmon sandybrown
seagreen seashell sienna silver skyblue slateblue slategray slategrey snow springgreen
steelblue tan teal thistle tomato turquoise violet wheat white whitesmoke yellow
yellowgreen""".split()


def preferred_name(keyword):
    """The name the program gives of two for one colour: cyan, magenta, and grey."""
    return {"aqua": "cyan", "fuchsia": "magenta"}.get(keyword, keyword.replace("gray", "grey"))


class Failure(Exception):
    pass


def chromium():
    path = shutil.which("chromium")
    if not path:
        raise Failure("chromium is not installed (scripts/install-deps.sh test installs it)")
    return path


def run_chromium(page, *args):
    """Opens the page in headless Chromium with the given extra arguments; its output."""
    with tempfile.TemporaryDirectory(prefix="picker-chromium-") as profile:
        command = [chromium(), "--headless", "--no-sandbox", "--disable-gpu",
                   "--force-color-profile=srgb", "--force-device-scale-factor=1",
                   "--hide-scrollbars", "--no-first-run", "--user-data-dir=" + profile,
                   *args, "file://" + page]
        result = subprocess.run(command, capture_output=True, text=True,
                                timeout=CHROMIUM_TIMEOUT, check=False)
    if result.returncode != 0:
        raise Failure(f"chromium ended with {result.returncode}:\n{result.stderr[-2000:]}")
    return result.stdout


def test_colours():
    """The colours whose forms are drawn, each once, in a fixed order."""
    steps = range(0, 256, 51)
    colours = [(r, g, b) for r in steps for g in steps for b in steps]
    colours += [(v, v, v) for v in range(256)]
    rng = random.Random(20260521)
    colours += [tuple(rng.randrange(256) for _ in range(3)) for _ in range(400)]
    for _ in range(300):
        colour = [rng.randrange(256) for _ in range(3)]
        dark, bright = rng.sample(range(3), 2)
        colour[dark] = rng.randrange(16)
        colour[bright] = rng.randrange(224, 256)
        colours.append(tuple(colour))
    colours.append((8, 255, 24))  # where the two arithmetics differ most
    return list(dict.fromkeys(colours))


def forms_of(colours):
    """{colour: {form name: text}} from the program's code."""
    tool = os.environ.get("COLOUR_FORMS_BIN")
    if not tool or not os.access(tool, os.X_OK):
        raise Failure("COLOUR_FORMS_BIN does not name the colour_forms tool")
    lines = "".join(f"{r} {g} {b}\n" for r, g, b in colours)
    result = subprocess.run([tool], input=lines, capture_output=True, text=True, check=False)
    if result.returncode != 0:
        raise Failure(f"colour_forms ended with {result.returncode}:\n{result.stderr[-2000:]}")
    output = result.stdout
    forms = {}
    for line in output.splitlines():
        channels, name, text = line.split("\t")
        forms.setdefault(tuple(int(c) for c in channels.split()), {})[name] = text
    missing = [c for c in colours if c not in forms]
    if missing:
        raise Failure(f"the tool printed nothing for {missing[:5]}")
    return forms


CANVAS_PAGE = """<!doctype html><html><body><pre id="out"></pre><script>
const texts = %s;
const columns = %d;
const canvas = document.createElement("canvas");
canvas.width = columns;
canvas.height = Math.ceil(texts.length / columns);
const context = canvas.getContext("2d", {willReadFrequently: true});
const unsupported = [];
texts.forEach((text, i) => {
  if (!CSS.supports("color", text)) unsupported.push(i);
  context.fillStyle = "#000000";
  context.fillStyle = text;
  context.fillRect(i %% columns, Math.floor(i / columns), 1, 1);
});
const data = context.getImageData(0, 0, canvas.width, canvas.height).data;
const pixels = texts.map((_, i) => Array.from(data.slice(4 * i, 4 * i + 4)));
document.getElementById("out").textContent = JSON.stringify({unsupported, pixels});
</script></body></html>
"""


def canvas_pixels(texts, folder):
    """Each text as a canvas fill style, drawn and read back: [(r, g, b, a)]."""
    page = os.path.join(folder, "canvas.html")
    with open(page, "w", encoding="utf-8") as f:
        f.write(CANVAS_PAGE % (json.dumps(texts), COLUMNS))
    dom = run_chromium(page, "--dump-dom")
    found = re.search(r'<pre id="out">(.*?)</pre>', dom, re.S)
    if not found:
        raise Failure("the canvas page printed no result:\n" + dom[-2000:])
    result = json.loads(html.unescape(found.group(1)))
    if result["unsupported"]:
        raise Failure("Chromium refuses " + ", ".join(texts[i] for i in result["unsupported"]))
    return [tuple(p) for p in result["pixels"]]


def read_png(path):
    """A PNG file's pixels as rows of bytes, and its channels per pixel (3 or 4)."""
    with open(path, "rb") as f:
        data = f.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise Failure(f"{path} is not a PNG file")
    at, compressed = 8, b""
    while at < len(data):
        length, kind = struct.unpack(">I4s", data[at:at + 8])
        body = data[at + 8:at + 8 + length]
        at += 12 + length
        if kind == b"IHDR":
            width, height, depth, colour_type, _, _, interlace = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            compressed += body
    if depth != 8 or colour_type not in (2, 6) or interlace:
        raise Failure(f"unexpected PNG layout: depth {depth}, type {colour_type}")
    channels = 3 if colour_type == 2 else 4
    raw, stride = zlib.decompress(compressed), width * channels
    rows, previous = [], bytearray(stride)
    for y in range(height):
        start = y * (stride + 1)
        kind, line = raw[start], bytearray(raw[start + 1:start + 1 + stride])
        for x in range(stride):
            left = line[x - channels] if x >= channels else 0
            up = previous[x]
            up_left = previous[x - channels] if x >= channels else 0
            if kind == 1:
                line[x] = (line[x] + left) & 255
            elif kind == 2:
                line[x] = (line[x] + up) & 255
            elif kind == 3:
                line[x] = (line[x] + (left + up) // 2) & 255
            elif kind == 4:
                p = left + up - up_left
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - up_left)
                line[x] = (line[x] + (left if pa <= pb and pa <= pc else
                                      up if pb <= pc else up_left)) & 255
        rows.append(line)
        previous = line
    return rows, channels


def page_pixels(texts, folder):
    """Each text as an element's background colour, from a screenshot: [(r, g, b)]."""
    rows = -(-len(texts) // COLUMNS)
    swatches = "".join(
        f'<div style="left:{(i % COLUMNS) * SWATCH}px;top:{(i // COLUMNS) * SWATCH}px;'
        f'background-color:{html.escape(text)}"></div>' for i, text in enumerate(texts))
    page = os.path.join(folder, "page.html")
    with open(page, "w", encoding="utf-8") as f:
        f.write("<!doctype html><html><head><style>body{margin:0;background:#000}"
                f"div{{position:absolute;width:{SWATCH}px;height:{SWATCH}px}}</style></head>"
                f"<body>{swatches}</body></html>")
    shot = os.path.join(folder, "page.png")
    # Headless Chromium's page is shorter than its window (by 88 pixels, measured): the
    # window leaves room to spare.
    run_chromium(page, f"--window-size={COLUMNS * SWATCH},{rows * SWATCH + 200}",
                 "--screenshot=" + shot)
    image, channels = read_png(shot)
    pixels = []
    for i in range(len(texts)):
        x = (i % COLUMNS) * SWATCH + SWATCH // 2
        y = (i // COLUMNS) * SWATCH + SWATCH // 2
        pixels.append(tuple(image[y][x * channels:x * channels + 3]))
    return pixels


def main():
    if len(CSS_KEYWORDS) != 148 or len(set(CSS_KEYWORDS)) != 148:
        raise Failure(f"the keyword list has {len(set(CSS_KEYWORDS))} names, not 148")
    colours = test_colours()
    forms = forms_of(colours)
    swatches = [(colour, name, forms[colour][name]) for colour in colours
                for name in CSS_FORMS if forms[colour][name]]
    texts = [text for _, _, text in swatches]
    problems = []
    with tempfile.TemporaryDirectory(prefix="picker-css-forms-") as folder:
        drawn_keywords = canvas_pixels(CSS_KEYWORDS, folder)
        for way, pixels in (("canvas", canvas_pixels(texts, folder)),
                            ("page", page_pixels(texts, folder))):
            for (colour, name, text), pixel in zip(swatches, pixels):
                if tuple(pixel[:3]) != colour or (len(pixel) == 4 and pixel[3] != 255):
                    problems.append(f"{way}: {name} {text!r} of {colour} drew {pixel}")
    # Every keyword's colour, as the browser draws it, has the keyword for its CSS name.
    keyword_colours = [tuple(p[:3]) for p in drawn_keywords]
    named = forms_of(list(dict.fromkeys(keyword_colours)))
    for keyword, colour in zip(CSS_KEYWORDS, keyword_colours):
        if named[colour]["CSS name"] != preferred_name(keyword):
            problems.append(f"{keyword} draws {colour}, whose CSS name the program gives as "
                            f"{named[colour]['CSS name']!r}")
    counts = {name: sum(1 for _, n, _ in swatches if n == name) for name in CSS_FORMS}
    print(f"{len(colours)} colours, {len(swatches)} swatches drawn twice: {counts}; "
          f"{len(set(keyword_colours))} colours of the 148 keywords")
    if problems:
        print(f"FAIL: {len(problems)} swatches differ:")
        for problem in problems[:60]:
            print("  " + problem)
        return 1
    print("PASS: every swatch drew its colour exactly, on the canvas and on the page")
    return 0


if __name__ == "__main__":
    try:
        sys.exit(main())
    except Failure as failure:
        print(f"FAIL: {failure}")
        sys.exit(1)
