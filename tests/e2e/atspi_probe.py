"""Reads the program over AT-SPI for a test that cannot itself reach the session's bus
(the session runs as another user): run as that user, it prints what it found as one line
of JSON.

  atspi_probe.py PID loupe         the accessible names of the program that start with "#"
  atspi_probe.py PID action NAME   does the swatch's action NAME
"""

import json
import sys

from picker_e2e import atspi, children, do_action, find, find_all


def application(pid):
    desktop = atspi().get_desktop(0)
    return next((a for a in children(desktop)
                 if a is not None and a.get_process_id() == pid), None)


def main():
    pid, verb = int(sys.argv[1]), sys.argv[2]
    app = application(pid)
    if app is None:
        print(json.dumps(None))
        return
    app.set_cache_mask(atspi().Cache.NONE)
    if verb == "loupe":
        named = find_all(app, lambda a: (a.get_name() or "").startswith("#"))
        names = [a.get_name() for a in named]
        print(json.dumps(names))
    elif verb == "action":
        swatch = find(app, lambda a: a.get_role() == atspi().Role.IMAGE)
        if swatch is None:
            print(json.dumps(False))
            return
        do_action(swatch, sys.argv[3])
        print(json.dumps(True))


if __name__ == "__main__":
    main()
