#!/usr/bin/env python3
"""From the desktop action to the cross-hair: how long the running picker takes to start
the pick from the keyboard when the session bus brings it the action "pick".

Run under a private Xvfb with openbox (tests/support/with-x.sh --wm, as scripts/bench.sh
does). Starts a private session bus whose service folder holds a service file, made from
packaging/picker.service.in, that starts the given picker; the first Activate starts it.
Then, --runs times: the action "pick" is called (GLib's D-Bus, as gapplication calls it)
and the time is taken from just before the call to the map of the loupe's window, which
shows together with the cross-hair (the X server's MapNotify, read on a connection of
our own); Esc (XTest) ends the pick. A Ping of the picker's connection (a call that the
bus library answers at once) gives the bus's round trip; half of it is the way from the
caller to the picker, so the time from the call's arrival to the map is the whole less
half a Ping. The first pick makes the loupe (its first use) and is told apart; --cold
also times the action with no picker running, the start-up included.

Prints medians, the first pick, and whether the warm time from arrival to map is within
one frame (16.7 ms at 60 Hz).

Usage: bench/activation_bench.py PICKER [--runs N] [--cold N] [--app-id ID]
"""

import argparse
import ctypes
import os
import select
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

import gi

gi.require_version("Gio", "2.0")
from gi.repository import Gio, GLib  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
FRAME_MS = 1000 / 60
TIMEOUT_S = 20

BUS_CONFIG = """<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>unix:tmpdir=/tmp</listen>
  <auth>EXTERNAL</auth>
  <servicedir>{services}</servicedir>
  <policy context="default"><allow send_destination="*"/><allow eavesdrop="true"/>
    <allow own="*"/></policy>
</busconfig>
"""

MAP_NOTIFY, UNMAP_NOTIFY = 19, 18
SUBSTRUCTURE_NOTIFY_MASK = 1 << 19
XK_ESCAPE = 0xFF1B


class XMapEvent(ctypes.Structure):
    """The fields of XMapEvent and XUnmapEvent that are read (the window at the same
    place in both)."""
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("event", ctypes.c_ulong),
                ("window", ctypes.c_ulong), ("override_redirect", ctypes.c_int)]


class XEvent(ctypes.Union):
    _fields_ = [("map", XMapEvent), ("pad", ctypes.c_long * 24)]


class X:
    """A connection of our own: maps and unmaps of top-level windows, and XTest keys."""

    def __init__(self):
        self.x11 = ctypes.CDLL("libX11.so.6")
        self.xtst = ctypes.CDLL("libXtst.so.6")
        self.x11.XOpenDisplay.restype = ctypes.c_void_p
        self.x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
        self.display = self.x11.XOpenDisplay(None)
        if not self.display:
            sys.exit("no X display (run under tests/support/with-x.sh --wm)")
        d = ctypes.c_void_p
        self.x11.XDefaultRootWindow.argtypes = [d]
        self.x11.XDefaultRootWindow.restype = ctypes.c_ulong
        self.x11.XSelectInput.argtypes = [d, ctypes.c_ulong, ctypes.c_long]
        self.x11.XPending.argtypes = [d]
        self.x11.XNextEvent.argtypes = [d, ctypes.POINTER(XEvent)]
        self.x11.XFlush.argtypes = [d]
        self.x11.XConnectionNumber.argtypes = [d]
        self.x11.XKeysymToKeycode.argtypes = [d, ctypes.c_ulong]
        self.x11.XKeysymToKeycode.restype = ctypes.c_ubyte
        self.xtst.XTestFakeKeyEvent.argtypes = [d, ctypes.c_uint, ctypes.c_int, ctypes.c_ulong]
        root = self.x11.XDefaultRootWindow(self.display)
        self.x11.XSelectInput(self.display, root, SUBSTRUCTURE_NOTIFY_MASK)
        self.x11.XFlush(self.display)

    def drain(self):
        event = XEvent()
        while self.x11.XPending(self.display):
            self.x11.XNextEvent(self.display, ctypes.byref(event))

    def wait_override_redirect(self, kind, again=None):
        """Waits for the map (or unmap) of a window that bypasses the window manager and
        returns the monotonic time it was read at; calls `again` every 0.2 s meanwhile."""
        event = XEvent()
        deadline = time.monotonic() + TIMEOUT_S
        next_try = time.monotonic() + 0.2
        while time.monotonic() < deadline:
            if again and time.monotonic() >= next_try:
                again()
                next_try = time.monotonic() + 0.2
            while self.x11.XPending(self.display):
                self.x11.XNextEvent(self.display, ctypes.byref(event))
                if event.map.type == kind and (kind == UNMAP_NOTIFY or event.map.override_redirect):
                    return time.monotonic()
            select.select([self.x11.XConnectionNumber(self.display)], [], [], 0.05)
        sys.exit("timed out waiting for the loupe's window to " +
                 ("map" if kind == MAP_NOTIFY else "unmap"))

    def key(self, keysym):
        code = self.x11.XKeysymToKeycode(self.display, keysym)
        self.xtst.XTestFakeKeyEvent(self.display, code, 1, 0)
        self.xtst.XTestFakeKeyEvent(self.display, code, 0, 0)
        self.x11.XFlush(self.display)


class Bus:
    """A private session bus that starts `picker` for `app_id`."""

    def __init__(self, picker, app_id):
        self.folder = tempfile.mkdtemp(prefix="picker-bench-bus-")
        services = os.path.join(self.folder, "services")
        os.mkdir(services)
        with open(os.path.join(ROOT, "packaging", "picker.service.in"), encoding="utf-8") as f:
            text = f.read().replace("@PICKER_APP_ID@", app_id).replace(
                "@PICKER_SERVICE_EXEC@", os.path.abspath(picker))
        with open(os.path.join(services, app_id + ".service"), "w", encoding="utf-8") as f:
            f.write(text)
        config = os.path.join(self.folder, "bus.conf")
        with open(config, "w", encoding="utf-8") as f:
            f.write(BUS_CONFIG.format(services=services))
        read, write = os.pipe()
        self.daemon = subprocess.Popen(
            ["dbus-daemon", "--config-file", config, "--nofork", f"--print-address={write}"],
            pass_fds=(write,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write)
        with os.fdopen(read) as f:
            self.address = f.readline().strip()
        self.connection = Gio.DBusConnection.new_for_address_sync(
            self.address, Gio.DBusConnectionFlags.AUTHENTICATION_CLIENT |
            Gio.DBusConnectionFlags.MESSAGE_BUS_CONNECTION, None, None)
        self.app_id = app_id
        self.path = "/" + app_id.replace(".", "/").replace("-", "_")

    def call(self, interface, method, args):
        self.connection.call_sync(self.app_id, self.path, interface, method, args, None,
                                  Gio.DBusCallFlags.NONE, TIMEOUT_S * 1000, None)

    def action(self, name):
        self.call("org.freedesktop.Application", "ActivateAction",
                  GLib.Variant("(sava{sv})", (name, [], {})))

    def activate(self):
        self.call("org.freedesktop.Application", "Activate", GLib.Variant("(a{sv})", ({},)))

    def ping(self):
        self.call("org.freedesktop.DBus.Peer", "Ping", None)

    def owner_pid(self):
        try:
            reply = self.connection.call_sync(
                "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
                "GetConnectionUnixProcessID", GLib.Variant("(s)", (self.app_id,)), None,
                Gio.DBusCallFlags.NONE, 1000, None)
            return reply.unpack()[0]
        except GLib.Error:
            return None

    def close(self):
        pid = self.owner_pid()
        if pid:
            os.kill(pid, 15)
        self.daemon.terminate()
        self.daemon.wait()
        shutil.rmtree(self.folder, ignore_errors=True)


def timed_pick(bus, x):
    """One action, timed from the call to the loupe's map; Esc ends the pick."""
    x.drain()
    start = time.monotonic()
    bus.action("pick")
    mapped = x.wait_override_redirect(MAP_NOTIFY)
    # The pick holds the keyboard just after its loupe maps: an Esc that comes before
    # goes elsewhere, so it is sent again until the loupe goes.
    x.wait_override_redirect(UNMAP_NOTIFY, again=lambda: x.key(XK_ESCAPE))
    return (mapped - start) * 1000


def main():
    p = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    p.add_argument("picker")
    p.add_argument("--runs", type=int, default=30)
    p.add_argument("--cold", type=int, default=3, help="actions with no picker running")
    p.add_argument("--app-id", default="io.github.picker.Picker")
    args = p.parse_args()
    x = X()

    cold = []
    for _ in range(args.cold):
        bus = Bus(args.picker, args.app_id)
        try:
            cold.append(timed_pick(bus, x))
        finally:
            bus.close()
        time.sleep(0.3)  # the old picker's windows gone before the next one starts

    bus = Bus(args.picker, args.app_id)
    try:
        bus.activate()
        deadline = time.monotonic() + TIMEOUT_S
        while bus.owner_pid() is None and time.monotonic() < deadline:
            time.sleep(0.05)
        time.sleep(1.0)  # start-up settled: the window shown and idle
        first = timed_pick(bus, x)
        warm, pings = [], []
        for _ in range(args.runs):
            time.sleep(0.1)
            start = time.monotonic()
            bus.ping()
            pings.append((time.monotonic() - start) * 1000)
            warm.append(timed_pick(bus, x))
    finally:
        bus.close()

    ping = statistics.median(pings)
    median = statistics.median(warm)
    arrival = median - ping / 2
    print(f"action to the cross-hair, picker running: median {median:.1f} ms over {len(warm)} "
          f"(min {min(warm):.1f}, max {max(warm):.1f}); the first pick (the loupe made) "
          f"{first:.1f} ms")
    print(f"bus round trip (Ping): median {ping:.2f} ms; from the call's arrival: "
          f"{arrival:.1f} ms (target <= one frame, {FRAME_MS:.1f} ms: "
          f"{'met' if arrival <= FRAME_MS else 'missed'})")
    if cold:
        print(f"action to the cross-hair, no picker running (start-up included): median "
              f"{statistics.median(cold):.0f} ms over {len(cold)}")
    print(f"load average: {os.getloadavg()[0]:.2f}")


if __name__ == "__main__":
    main()
