#!/usr/bin/env python3
"""Writes the rendered icon sizes as C++ arrays of ready pixels.

Usage: icon_pixels.py OUTPUT.cpp SIZE=PNG...

Each PNG (8-bit RGBA, not interlaced, as rsvg-convert writes it) becomes an array of
0xAARRGGBB values, row by row: the layout of QImage::Format_ARGB32, so the program shows
the icon without decoding an image file at start-up.
"""

import struct
import sys
import zlib


def decode_rgba(path):
    with open(path, "rb") as f:
        data = f.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        sys.exit(f"{path}: not a PNG file")
    pos, header, idat = 8, None, []
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        pos += 12 + length
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat.append(body)
        elif kind == b"IEND":
            break
    if header is None:
        sys.exit(f"{path}: no IHDR chunk")
    width, height, depth, colour, _, _, interlace = header
    if depth != 8 or colour != 6 or interlace != 0:
        sys.exit(f"{path}: only 8-bit RGBA PNGs without interlacing are read")
    raw = zlib.decompress(b"".join(idat))
    stride = width * 4
    rows, previous, at = [], bytearray(stride), 0
    for _ in range(height):
        kind, line = raw[at], bytearray(raw[at + 1:at + 1 + stride])
        at += 1 + stride
        for i in range(stride):
            a = line[i - 4] if i >= 4 else 0
            b = previous[i]
            c = previous[i - 4] if i >= 4 else 0
            if kind == 1:
                line[i] = (line[i] + a) & 0xFF
            elif kind == 2:
                line[i] = (line[i] + b) & 0xFF
            elif kind == 3:
                line[i] = (line[i] + (a + b) // 2) & 0xFF
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                pred = a if pa <= pb and pa <= pc else (b if pb <= pc else c)
                line[i] = (line[i] + pred) & 0xFF
            elif kind != 0:
                sys.exit(f"{path}: unknown row filter {kind}")
        rows.append(line)
        previous = line
    pixels = []
    for line in rows:
        for x in range(width):
            r, g, b, a = line[4 * x:4 * x + 4]
            pixels.append((a << 24) | (r << 16) | (g << 8) | b)
    return width, height, pixels


def main():
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    out = ["// Generated from the rendered icons by packaging/icons/icon_pixels.py.",
           '#include "about/iconpixels.h"', "", "namespace picker {", "namespace {", ""]
    entries = []
    for item in sys.argv[2:]:
        size, _, path = item.partition("=")
        width, height, pixels = decode_rgba(path)
        if width != int(size) or height != int(size):
            sys.exit(f"{path}: {width}x{height}, not {size}x{size}")
        out.append(f"const std::uint32_t kPixels{size}[] = {{")
        for i in range(0, len(pixels), 8):
            out.append("    " + ", ".join(f"0x{p:08x}u" for p in pixels[i:i + 8]) + ",")
        out.append("};")
        entries.append(f"    {{{size}, kPixels{size}}},")
    out += ["", "const IconPixels kIcons[] = {"] + entries + ["};", "", "}  // namespace", "",
            "std::span<const IconPixels> ProgramIconPixels() { return kIcons; }", "",
            "}  // namespace picker", ""]
    with open(sys.argv[1], "w") as f:
        f.write("\n".join(out))


if __name__ == "__main__":
    main()
