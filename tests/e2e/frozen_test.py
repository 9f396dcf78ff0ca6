"""The pick over a frozen screen on headless sway, with the real program and real input:
each output shows a test pattern of exact colours (a one-pixel checkerboard and a
gradient, tiled by swaybg in device pixels), and a plain drag from the swatch released
over it takes the exact device pixel there, at scale 1 and 2.

  sway-xwayland  the program through XWayland
  sway-native    the program as a Wayland client

Usage: frozen_test.py MODE [case...]; needs what wayland_test.py needs.

Not yet among the CTest tests: through XWayland the first position the pictures hear after
the release (578, 428 with the pointer released at 10, 370) is not where the pointer is, so
the release takes the wrong pixel.
"""

import os
import sys

MODES = ("sway-xwayland", "sway-native")
mode = sys.argv[1] if len(sys.argv) > 1 else ""
if mode not in MODES:
    sys.exit(f"usage: {sys.argv[0]} {'|'.join(MODES)} [case...]")
# The program's window and the session come from the Wayland tests, in the same mode.
sys.argv[1] = "native" if mode == "sway-native" else "xwayland-session"
import wayland_test  # noqa: E402
sys.argv[1] = mode
from capture_test import pattern_pixel, write_png  # noqa: E402
from picker_e2e import Cases, word  # noqa: E402

cases = Cases(f"frozen_{mode.replace('-', '_')}")


def show_pattern(session, scale):
    if not hasattr(session, "pattern"):
        session.pattern = os.path.join(session.dir, "pattern.png")
        write_png(session.pattern)
    session.swaymsg("output", "HEADLESS-1", "scale", str(scale), "bg", session.pattern, "tile")
    # A point of the checkerboard and one of the gradient, both clear of the window.
    wayland_test.wait_for(
        lambda: session.screenshot_pixel(10, 370) != wayland_test.BACKGROUND,
        "the pattern")


def drag_release_takes_the_device_pixel(scale):
    session, pointer = wayland_test.shared_session()
    show_pattern(session, scale)
    picker = wayland_test.WaylandPicker(
        session, pointer, dict(wayland_test.picker_env(session), PICKER_FROZEN_PICK="1"))
    try:
        # Logical points over the desktop, clear of the window: the checkerboard's dark and
        # light squares, and the gradient.
        for point in ((10, 370), (11, 370), (50, 330)):
            expected = pattern_pixel(point[0] * scale, point[1] * scale)
            picker.pointer.move(*picker.point(*wayland_test.Picker.SWATCH))
            picker.pointer.down()
            picker.pointer.move(point[0] + 30, point[1] - 30)
            picker.pointer.move(*point)
            picker.pointer.up()
            try:
                picker.wait_field("WORD", word(*expected))
            except AssertionError as e:
                names = [(n.get("name"), n.get("rect"), n.get("focused")) for n in session.windows()]
                raise AssertionError(f"{e}; windows then: {names}\n"
                                     + session.log("picker")) from e
    finally:
        picker.close()


@cases.case
def plain_drag_takes_the_exact_device_pixel_at_scale_1():
    drag_release_takes_the_device_pixel(1)


@cases.case
def plain_drag_takes_the_exact_device_pixel_at_scale_2():
    drag_release_takes_the_device_pixel(2)


if __name__ == "__main__":
    try:
        status = cases.run(sys.argv[2:])
    finally:
        if wayland_test._session:
            wayland_test._session[0].close()
    sys.exit(status)
