#!/usr/bin/env python3
"""Installs the build into a temporary prefix and checks what a desktop needs of it.

Every file in its standard place under one reverse-DNS id; the desktop entry starts the
installed program by its path (as KWin asks of a program it lets capture the screen, which
the entry names) and names the installed icon, is D-Bus activatable with its two desktop
actions, and the session bus's service file of the same name starts the installed program;
the metainfo launches that desktop entry;
each fixed-size icon is a PNG of its size; the validators accept the installed files and
the tree as a whole.
"""

import argparse
import configparser
import os
import struct
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET

def png_size(path):
    with open(path, "rb") as f:
        head = f.read(24)
    if head[:8] != b"\x89PNG\r\n\x1a\n" or head[12:16] != b"IHDR":
        return None
    return struct.unpack(">II", head[16:24])


def main():
    p = argparse.ArgumentParser()
    p.add_argument("--build", required=True)
    p.add_argument("--app-id", required=True)
    p.add_argument("--version", required=True)
    p.add_argument("--desktop-file-validate", required=True)
    p.add_argument("--appstreamcli", required=True)
    p.add_argument("--icon-sizes", required=True, type=int, nargs="+")
    args = p.parse_args()
    app_id = args.app_id
    failures = []

    def check(condition, what):
        if not condition:
            failures.append(what)
        return condition

    with tempfile.TemporaryDirectory() as root:
        prefix = os.path.join(root, "usr")
        subprocess.run(["cmake", "--install", args.build, "--prefix", prefix], check=True,
                       stdout=subprocess.DEVNULL)
        share = os.path.join(prefix, "share")
        program = os.path.join(prefix, "bin", "picker")
        desktop = os.path.join(share, "applications", app_id + ".desktop")
        metainfo = os.path.join(share, "metainfo", app_id + ".metainfo.xml")
        hicolor = os.path.join(share, "icons", "hicolor")
        svg = os.path.join(hicolor, "scalable", "apps", app_id + ".svg")

        check(os.access(program, os.X_OK), "bin/picker is installed and executable")
        for path in (desktop, metainfo, svg):
            check(os.path.isfile(path), f"{os.path.relpath(path, root)} is installed")
        for size in args.icon_sizes:
            png = os.path.join(hicolor, f"{size}x{size}", "apps", app_id + ".png")
            if check(os.path.isfile(png), f"{os.path.relpath(png, root)} is installed"):
                check(png_size(png) == (size, size), f"{size}x{size} icon is a {size}x{size} PNG")
        if os.path.isfile(svg):
            check(ET.parse(svg).getroot().tag.endswith("svg"), "the scalable icon is an SVG")

        if os.path.isfile(desktop):
            entry = configparser.ConfigParser(interpolation=None)
            entry.optionxform = str
            entry.read(desktop, encoding="utf-8")
            d = entry["Desktop Entry"]
            check(d.get("Exec") == program,
                  f"Exec starts the installed program by its path: {d.get('Exec')!r}")
            check(d.get("X-KDE-DBUS-Restricted-Interfaces") == "org.kde.KWin.ScreenShot2",
                  "the entry lets KWin grant its screen capture: "
                  f"{d.get('X-KDE-DBUS-Restricted-Interfaces')!r}")
            check(d.get("Icon") == app_id, "Icon is the app id")
            check(d.get("StartupWMClass") == "picker", "StartupWMClass is the window's class")
            check({"Graphics", "Utility"} <= set(d.get("Categories", "").split(";")),
                  "Categories has Graphics and Utility")
            check(d.get("DBusActivatable") == "true", "the entry is D-Bus activatable")
            check(d.get("Actions") == "pick;pick-copy;", "the actions are pick and pick-copy")
            for action, name in (("pick", "Pick a Colour"),
                                 ("pick-copy", "Pick and Copy as #rrggbb")):
                section = f"Desktop Action {action}"
                if check(section in entry, f"the entry has [{section}]"):
                    a = entry[section]
                    check(a.get("Name") == name, f"{action} is named {name!r}: {a.get('Name')!r}")
                    check(a.get("Exec") == f"gapplication action {app_id} {action}",
                          f"{action} runs gapplication: {a.get('Exec')!r}")
            r = subprocess.run([args.desktop_file_validate, desktop], capture_output=True, text=True)
            check(r.returncode == 0, "desktop-file-validate accepts the installed entry:\n"
                  + r.stdout + r.stderr)

        service = os.path.join(share, "dbus-1", "services", app_id + ".service")
        if check(os.path.isfile(service), f"{os.path.relpath(service, root)} is installed"):
            bus = configparser.ConfigParser(interpolation=None)
            bus.optionxform = str
            bus.read(service, encoding="utf-8")
            s = bus["D-BUS Service"] if "D-BUS Service" in bus else {}
            check(s.get("Name") == app_id, f"the service's Name is the app id: {s.get('Name')!r}")
            check(s.get("Exec") == program,
                  f"the service starts the installed program alone: {s.get('Exec')!r}")

        if os.path.isfile(metainfo):
            m = ET.parse(metainfo).getroot()
            check(m.findtext("id") == app_id, "metainfo id is the app id")
            launchable = m.find("launchable")
            check(launchable is not None and launchable.text == app_id + ".desktop",
                  "metainfo launches the desktop entry")
            check(m.findtext("provides/binary") == "picker", "metainfo provides the binary")
            releases = [r.get("version") for r in m.findall("releases/release")]
            check(args.version in releases, f"metainfo lists release {args.version}")

        r = subprocess.run([args.appstreamcli, "validate-tree", "--no-net", root],
                           capture_output=True, text=True)
        check(r.returncode == 0, "appstreamcli validate-tree accepts the install tree:\n"
              + r.stdout + r.stderr)

    for f in failures:
        print("FAILED:", f)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
