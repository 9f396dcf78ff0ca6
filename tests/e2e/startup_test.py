"""Start-up where the program cannot run: no display, an X server that is not there, a
display name that is none, a Qt platform plugin that is not installed, no Wayland
compositor, an X screen of 8-bit colour. Each ends at once with status 1 and one line on
standard error that names the cause: no signal, no core file, nothing else written. On
X screens of 15, 16 and 30 bits the window maps, paints and picks.

Each case starts the program in an environment of its own (the X server the test runs
under is not used); those that need an X server of another depth start a private Xvfb."""

import contextlib
import os
import resource
import signal
import struct
import subprocess
import sys
import tempfile

from picker_e2e import (TIMEOUT, Cases, Picker, exit_description, run, set_up_environment,
                        wait_for)

cases = Cases("startup")


def free_display_number():
    """A display number no X server has (no socket, no lock file)."""
    for number in range(59, 200):
        if not (os.path.exists(f"/tmp/.X11-unix/X{number}") or
                os.path.exists(f"/tmp/.X{number}-lock")):
            return number
    raise RuntimeError("no free display number")


@contextlib.contextmanager
def x_server(depth, auth=None):
    """A private Xvfb with one screen of `depth` bits, letting in only clients that hold a
    key of the file `auth` when given; yields its display name."""
    read_end, write_end = os.pipe()
    server = subprocess.Popen(
        ["Xvfb", "-displayfd", str(write_end), "-screen", "0", f"640x480x{depth}", "-nolisten",
         "tcp", "-noreset", *(["-auth", auth] if auth else [])], pass_fds=(write_end,),
        stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
    os.close(write_end)
    try:
        with os.fdopen(read_end) as announced:
            number = announced.readline().strip()  # written once the server is ready
        if not number:
            raise RuntimeError(f"Xvfb at depth {depth} did not start: "
                               f"{server.communicate(timeout=TIMEOUT)[1].decode()}")
        yield f":{number}"
    finally:
        server.terminate()
        server.wait(timeout=TIMEOUT)


def environment(runtime_dir, **values):
    """The test's environment without any display, with an empty runtime folder (no
    Wayland socket in it) and `values` on top; a value of None unsets the variable."""
    env = {k: v for k, v in os.environ.items()
           if k not in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XDG_SESSION_TYPE")}
    env["XDG_RUNTIME_DIR"] = runtime_dir
    for name, value in values.items():
        if value is None:
            env.pop(name, None)
        else:
            env[name] = value
    return env


def allow_core_files():
    soft, hard = resource.getrlimit(resource.RLIMIT_CORE)
    resource.setrlimit(resource.RLIMIT_CORE, (hard, hard))


def refusal_faults(name, env, expected):
    """Runs the program in `env` from an empty folder, with core files allowed, and returns
    what differs from an end with status 1 and `expected` as the only line on standard
    error (an empty list when nothing does)."""
    with tempfile.TemporaryDirectory() as folder:
        try:
            result = subprocess.run([os.environ["PICKER_BIN"]], env=env, cwd=folder,
                                    capture_output=True, text=True, timeout=TIMEOUT,
                                    preexec_fn=allow_core_files)
        except subprocess.TimeoutExpired:
            return [f"{name}: the program did not end"]
        left = os.listdir(folder)
    faults = []
    if result.returncode != 1:
        faults.append(f"{name}: the program ended with {exit_description(result.returncode)}")
    if left:
        faults.append(f"{name}: files left in the working folder (a core?): {left}")
    if result.stderr != expected + "\n":
        faults.append(f"{name}: standard error {result.stderr!r}, not {expected!r}")
    if result.stdout:
        faults.append(f"{name}: standard output {result.stdout!r}")
    return faults


@cases.case
def no_usable_display_is_refused_in_one_line():
    number = free_display_number()
    rows = [
        ("DISPLAY and WAYLAND_DISPLAY unset", {}, "picker: no display: DISPLAY is not set"),
        ("DISPLAY empty", {"DISPLAY": ""}, "picker: no display: DISPLAY is not set"),
        ("no X server", {"DISPLAY": f":{number}"},
         f"picker: cannot connect to the display ':{number}'"),
        ("malformed DISPLAY", {"DISPLAY": "nonsense"},
         "picker: DISPLAY 'nonsense' is not a display name"),
        ("plugin not installed", {"QT_QPA_PLATFORM": "nosuchplugin"},
         "picker: the Qt platform plugin 'nosuchplugin' is not installed"),
        ("Wayland without a compositor", {"QT_QPA_PLATFORM": "wayland"},
         "picker: cannot connect to the Wayland compositor 'wayland-0'"),
        # The Wayland library would say so itself on standard error: its line is held.
        ("Wayland without a runtime folder",
         {"QT_QPA_PLATFORM": "wayland", "XDG_RUNTIME_DIR": None},
         "picker: cannot connect to the Wayland compositor: XDG_RUNTIME_DIR is not set"),
        # Both displays named: the program asks for XWayland first, then Wayland.
        ("neither display answers", {"DISPLAY": f":{number}", "WAYLAND_DISPLAY": "wayland-9"},
         f"picker: cannot connect to the display ':{number}'; "
         "cannot connect to the Wayland compositor 'wayland-9'"),
    ]
    with tempfile.TemporaryDirectory() as runtime_dir:
        os.chmod(runtime_dir, 0o700)
        # A server that asks for a key the program does not hold: it turns the connection
        # away with a reason of its own, which the XCB library would write at each try.
        keys = os.path.join(runtime_dir, "server-keys")
        run("xauth", "-f", keys, "add", ":0", ".", "00112233445566778899aabbccddeeff")
        with x_server(24, auth=keys) as guarded:
            rows.append(("authorisation refused",
                         {"DISPLAY": guarded, "XAUTHORITY": os.path.join(runtime_dir, "none")},
                         f"picker: cannot connect to the display '{guarded}'"))
            faults = [fault for name, values, expected in rows
                      for fault in refusal_faults(name, environment(runtime_dir, **values),
                                                  expected)]
    assert not faults, "\n".join(faults)


@cases.case
def x_screen_of_8_bits_or_a_missing_screen_is_refused():
    with tempfile.TemporaryDirectory() as runtime_dir, x_server(8) as display:
        os.chmod(runtime_dir, 0o700)
        faults = (
            refusal_faults("8-bit screen", environment(runtime_dir, DISPLAY=display),
                           "picker: the X screen has 8-bit colour; picker needs at least 15 bits") +
            refusal_faults("no such screen", environment(runtime_dir, DISPLAY=display + ".1"),
                           f"picker: the display '{display}.1' has no such screen"))
    assert not faults, "\n".join(faults)


def window_pixel(wid, env, point):
    """The raw value of a window's pixel, read with xwd, and the colour masks of the
    window's visual (red, green, blue)."""
    data = subprocess.run(["xwd", "-silent", "-id", wid], capture_output=True, check=True,
                          env=env, timeout=TIMEOUT).stdout
    header = struct.unpack(">25I", data[:100])
    header_size, byte_order, bits_per_pixel, bytes_per_line = (header[0], header[7], header[11],
                                                               header[12])
    masks = header[14:17]
    size = bits_per_pixel // 8
    start = header_size + 12 * header[19] + point[1] * bytes_per_line + size * point[0]
    value = int.from_bytes(data[start:start + size], "little" if byte_order == 0 else "big")
    return value & (masks[0] | masks[1] | masks[2]), masks


def client_origin(wid, env):
    info = run("xwininfo", "-id", wid, env=env)
    return tuple(int(info.split(f"Absolute upper-left {axis}:")[1].split()[0])
                 for axis in ("X", "Y"))


@cases.case
def x_screens_of_15_16_and_30_bits_show_the_window_and_pick():
    # The hue-saturation field's top row at hue 60: full saturation and value, yellow
    # (Qt draws its no blue at 30 bits as 8 of 1023).
    yellow_point = (Picker.FIELD_ORIGIN[0] + 30, Picker.FIELD_ORIGIN[1])
    for depth in (15, 16, 30):
        with tempfile.TemporaryDirectory() as runtime_dir, x_server(depth) as display:
            os.chmod(runtime_dir, 0o700)
            env = environment(runtime_dir, DISPLAY=display)
            with tempfile.TemporaryFile("w+") as stderr:
                program = subprocess.Popen([os.environ["PICKER_BIN"]], env=env,
                                           stdout=subprocess.DEVNULL, stderr=stderr)
                try:
                    def main_window():
                        if program.poll() is not None:
                            raise AssertionError(
                                f"{depth} bits: the program ended with "
                                f"{exit_description(program.returncode)}")
                        found = run("xdotool", "search", "--onlyvisible", "--pid",
                                    program.pid, "--name", " - MainForm$", check=False,
                                    env=env).split()
                        return found[0] if found else None

                    def pixel(point):
                        return window_pixel(wid, env, point)[0]

                    wid = wait_for(main_window, f"the main window on {depth} bits")
                    red, green, blue = window_pixel(wid, env, (0, 0))[1]

                    def yellowish(value):
                        """Full red and green, at most a trace of blue."""
                        return (value & (red | green) == red | green and
                                value & blue < (blue & -blue) * 16)

                    # Painted: the swatch shows the colour of the window's background.
                    wait_for(lambda: pixel(Picker.SWATCH_SAMPLE) == pixel(Picker.BACKGROUND) != 0,
                             f"the window painted on {depth} bits")
                    left, top = client_origin(wid, env)
                    run("xdotool", "mousemove", left + Picker.PALLET[0], top + Picker.PALLET[1],
                        "click", "1", env=env)
                    yellow = wait_for(lambda: (lambda v: v if yellowish(v) else None)(
                        pixel(yellow_point)), f"the field painted on {depth} bits")
                    # A pick: press on the swatch, release on the field's yellow; the
                    # swatch then shows the very pixel value picked.
                    run("xdotool", "mousemove", left + Picker.SWATCH[0], top + Picker.SWATCH[1],
                        "mousedown", "1", "mousemove", left + yellow_point[0],
                        top + yellow_point[1], "mouseup", "1", env=env)
                    wait_for(lambda: pixel(Picker.SWATCH_SAMPLE) == yellow,
                             f"the swatch in the picked yellow on {depth} bits")
                    # The loupe, with Shift during a drag: a window of the screen's visual
                    # (no alpha channel to be had), and no warning of Qt's about it.
                    run("xdotool", "mousemove", left + Picker.SWATCH[0], top + Picker.SWATCH[1],
                        "mousedown", "1", "mousemove", left + 300, top + 20, "keydown", "shift",
                        env=env)
                    try:
                        wait_for(lambda: run("xdotool", "search", "--onlyvisible", "--pid",
                                             program.pid, "--name", "^Loupe$", check=False,
                                             env=env).split(), f"the loupe on {depth} bits")
                    finally:
                        run("xdotool", "keyup", "shift", "mouseup", "1", env=env)
                    assert program.poll() is None, f"{depth} bits: the program ended"
                finally:
                    program.send_signal(signal.SIGTERM)
                    program.wait(timeout=TIMEOUT)
                stderr.seek(0)
                written = stderr.read()
                assert "QPainter" not in written, f"{depth} bits: {written}"
                assert "visual" not in written, f"{depth} bits: {written}"


if __name__ == "__main__":
    set_up_environment()
    sys.exit(cases.run())
