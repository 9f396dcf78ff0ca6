#!/usr/bin/env python3
"""Builds the Debian package from the build tree into a temporary folder, as
lintian_test.py does, and reads the copyright file it ships as a machine-readable one
(Debian's copyright format 1.0, deb822 syntax): paragraphs of fields, each field's
continuation lines, the header's Format, the Files paragraph's Files, Copyright and
License; and the licence it states, rebuilt from the fields, equal to the repository's
LICENSE. lintian does not check the file's format in a binary package, and the install
tree test does not read it.

Also runs on a copyright file given with --file (no package built)."""

import argparse
import glob
import io
import re
import subprocess
import sys
import tarfile
import tempfile

FORMAT = "https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/"
# deb822: a field name is printable US-ASCII but the colon, and begins with neither "#"
# nor "-".
FIELD = re.compile(r"^(?![#-])([!-9;-~]+):(.*)$")
# The licence's heading in LICENSE for the short name the copyright file gives it.
HEADINGS = {"Expat": "MIT License"}


class FormatError(Exception):
    pass


def parse(text):
    """The file's paragraphs, each a dict of field name to value: the first line of the
    value (stripped), then its continuation lines each without its first character, " ."
    read as an empty line. Raises FormatError on anything the format does not allow."""
    if not text.endswith("\n"):
        raise FormatError("the file does not end with a newline")
    paragraphs, fields, last = [], {}, None
    for number, line in enumerate(text.split("\n")[:-1], 1):
        where = f"line {number} ({line!r})"
        if line == "":
            if fields:
                paragraphs.append(fields)
            fields, last = {}, None
            continue
        if line.strip() == "":
            raise FormatError(f"{where}: only white space, neither a separator nor a field")
        if line[0] in " \t":
            if last is None:
                raise FormatError(f"{where}: a continuation line outside a field")
            rest = line[1:]
            if rest.strip() == ".":
                rest = ""
            elif rest.strip() == "":
                raise FormatError(f"{where}: an empty continuation line not written as ' .'")
            fields[last] += "\n" + rest
            continue
        match = FIELD.match(line)
        if not match:
            raise FormatError(f"{where}: neither a field, a continuation line nor a separator")
        name = match.group(1)
        if name.lower() in (n.lower() for n in fields):
            raise FormatError(f"{where}: field {name} twice in one paragraph")
        fields[name], last = match.group(2).strip(), name
    if fields:
        paragraphs.append(fields)
    return paragraphs


def check(text, license_text):
    """The failures of a copyright file's text against LICENSE's text (none: a list empty)."""
    try:
        paragraphs = parse(text)
    except FormatError as e:
        return [f"not in the deb822 syntax: {e}"]
    failures = []
    if not paragraphs:
        return ["no paragraph"]
    header, rest = paragraphs[0], paragraphs[1:]
    if header.get("Format") != FORMAT:
        failures.append(f"the header's Format is {header.get('Format')!r}, not {FORMAT!r}")
    if "Files" in header:
        failures.append("the first paragraph is a Files paragraph, not the header")
    files = [p for p in rest if "Files" in p]
    standalone = {p["License"].split("\n")[0]: p["License"] for p in rest
                  if "Files" not in p and "License" in p}
    if not files:
        failures.append("no Files paragraph")
    if files and files[0]["Files"] != "*":
        failures.append(f"the first Files paragraph is for {files[0]['Files']!r}, not '*'")
    for paragraph in files:
        missing = [f for f in ("Files", "Copyright", "License") if not paragraph.get(f)]
        if missing:
            failures.append(f"Files {paragraph.get('Files')!r}: no {', '.join(missing)}")
    for paragraph in rest:
        if "Files" not in paragraph and "License" not in paragraph:
            failures.append(f"a paragraph that is neither Files nor License: {paragraph}")
    if failures or not files:
        return failures

    # The licence of every file, rebuilt as LICENSE writes it: its heading, the copyright
    # line, the text.
    main = files[0]
    short, _, licence = main["License"].partition("\n")
    licence = licence or standalone.get(short, "").partition("\n")[2]
    if not licence:
        return [f"no text for the licence {short!r}"]
    if short not in HEADINGS:
        return [f"the licence {short!r} is not LICENSE's ({', '.join(HEADINGS)})"]
    rebuilt = f"{HEADINGS[short]}\n\nCopyright (c) {main['Copyright']}\n\n{licence}\n"
    if rebuilt != license_text:
        failures.append("the licence differs from LICENSE:\n" + "".join(
            f"  copyright file: {a!r}\n  LICENSE:        {b!r}\n"
            for a, b in zip(rebuilt.splitlines(), license_text.splitlines()) if a != b)
            + f"  ({len(rebuilt.splitlines())} lines against {len(license_text.splitlines())})")
    return failures


# Faults the check must catch, each made from the file under test: (name, the text made
# from the file's text). Each must fail, or the check proves nothing.
MUTATIONS = [
    ("a continuation line not indented",
     lambda t: t.replace("\n Permission", "\nPermission", 1)),
    ("an empty line inside the licence instead of ' .'",
     lambda t: t.replace("\n .\n", "\n\n", 1)),
    ("a white-space line inside the licence instead of ' .'",
     lambda t: t.replace("\n .\n", "\n  \n", 1)),
    ("no Format", lambda t: re.sub(r"(?m)^Format: .*\n", "", t, count=1)),
    ("another format", lambda t: t.replace("/1.0/", "/0.9/", 1)),
    ("no Copyright", lambda t: re.sub(r"(?m)^Copyright: .*\n", "", t, count=1)),
    ("no licence text", lambda t: t.split("\nLicense: ")[0] + "\nLicense: Expat\n"),
    ("a word of the licence changed", lambda t: t.replace("free of charge", "for a fee", 1)),
    ("the copyright holder changed", lambda t: re.sub(r"(?m)^(Copyright: .*)$", r"\1 and co",
                                                      t, count=1)),
    ("the header and the Files paragraph run together", lambda t: t.replace("\n\nFiles:",
                                                                           "\nFiles:", 1)),
    ("a field twice", lambda t: t.replace("Files: *\n", "Files: *\nFiles: *\n", 1)),
    ("no newline at the end", lambda t: t.rstrip("\n")),
]


def packaged_copyright(build, cpack, dpkg_deb):
    """The text of usr/share/doc/picker/copyright in the package built from `build`."""
    with tempfile.TemporaryDirectory() as out:
        subprocess.run([cpack, "-G", "DEB", "--config", f"{build}/CPackConfig.cmake", "-B", out],
                       check=True, stdout=subprocess.DEVNULL)
        debs = glob.glob(f"{out}/picker_*.deb")
        if len(debs) != 1:
            raise RuntimeError(f"expected one package, found {debs}")
        tree = subprocess.run([dpkg_deb, "--fsys-tarfile", debs[0]], check=True,
                              capture_output=True).stdout
    with tarfile.open(fileobj=io.BytesIO(tree)) as tar:
        member = tar.getmember("./usr/share/doc/picker/copyright")
        return tar.extractfile(member).read().decode("utf-8")


def main():
    p = argparse.ArgumentParser()
    p.add_argument("--license", required=True, help="the repository's LICENSE")
    p.add_argument("--file", help="a copyright file to read instead of the package's")
    p.add_argument("--build")
    p.add_argument("--cpack")
    p.add_argument("--dpkg-deb")
    args = p.parse_args()
    with open(args.license, encoding="utf-8") as f:
        license_text = f.read()
    if args.file:
        with open(args.file, encoding="utf-8") as f:
            text = f.read()
        source = args.file
    else:
        if not (args.build and args.cpack and args.dpkg_deb):
            p.error("--build, --cpack and --dpkg-deb are needed without --file")
        text = packaged_copyright(args.build, args.cpack, args.dpkg_deb)
        source = "the package's usr/share/doc/picker/copyright"
    failures = check(text, license_text)
    for failure in failures:
        print(f"{source}: {failure}")
    if failures:
        return 1
    print(f"{source} is a machine-readable copyright file stating LICENSE")
    status = 0
    for name, mutate in MUTATIONS:
        broken = mutate(text)
        found = check(broken, license_text)
        if broken == text:
            print(f"the fault could not be made in this file: {name}")
            status = 1
        elif not found:
            print(f"the check missed a fault: {name}")
            status = 1
        else:
            print(f"caught: {name}: {found[0].splitlines()[0]}")
    return status


if __name__ == "__main__":
    sys.exit(main())
