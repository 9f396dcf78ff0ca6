#include "x11windowframes.h"

#include <xcb/xcb.h>

#include <QWidget>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <thread>
#include <vector>

#include "platform/x11/x11connection.h"

namespace picker {

namespace {

// A window manager answers a frame request at once; one that takes longer than this is
// taken not to answer, and the window is placed by its client size.
constexpr auto kAnswerBound = std::chrono::milliseconds(500);
constexpr auto kPollStep = std::chrono::milliseconds(5);

xcb_window_t RootWindow(xcb_connection_t* connection) {
  return xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
}

// The 32-bit values of a window property, as many as `count`; empty when the property
// is missing or shorter.
std::vector<std::uint32_t> Cardinals(xcb_connection_t* connection, xcb_window_t window,
                                     xcb_atom_t property, xcb_atom_t type, std::uint32_t count) {
  xcb_get_property_reply_t* reply = xcb_get_property_reply(
      connection, xcb_get_property(connection, false, window, property, type, 0, count), nullptr);
  std::vector<std::uint32_t> values;
  if (reply && reply->format == 32 && reply->type == type) {
    const auto* data = static_cast<const std::uint32_t*>(xcb_get_property_value(reply));
    values.assign(data, data + xcb_get_property_value_length(reply) / 4);
  }
  std::free(reply);
  return values;
}

// Whether the running window manager lists `feature` among its EWMH features.
bool WindowManagerSupports(xcb_connection_t* connection, xcb_window_t root, xcb_atom_t feature) {
  const xcb_atom_t supported = InternAtom(connection, "_NET_SUPPORTED");
  const xcb_atom_t check = InternAtom(connection, "_NET_SUPPORTING_WM_CHECK");
  if (Cardinals(connection, root, check, XCB_ATOM_WINDOW, 1).empty()) return false;
  for (const std::uint32_t atom : Cardinals(connection, root, supported, XCB_ATOM_ATOM, 4096)) {
    if (atom == feature) return true;
  }
  return false;
}

}  // namespace

std::optional<FrameExtents> X11WindowFrames::Extents(QWidget* window) {
  xcb_connection_t* connection = X11Connection();
  if (!connection || !window) return std::nullopt;
  QWidget* topLevel = window->window();
  const auto id = static_cast<xcb_window_t>(topLevel->winId());
  const xcb_window_t root = RootWindow(connection);
  const xcb_atom_t extents = InternAtom(connection, "_NET_FRAME_EXTENTS");
  const xcb_atom_t request = InternAtom(connection, "_NET_REQUEST_FRAME_EXTENTS");

  std::vector<std::uint32_t> values = Cardinals(connection, id, extents, XCB_ATOM_CARDINAL, 4);
  if (values.size() < 4) {
    if (!WindowManagerSupports(connection, root, request)) return std::nullopt;
    // EWMH: the window manager sets _NET_FRAME_EXTENTS on the unmapped window to the
    // frame it would give it now, in answer to this message sent to the root window.
    SendToWindowManager(connection, root, id, request, {0, 0, 0, 0, 0});
    const auto deadline = std::chrono::steady_clock::now() + kAnswerBound;
    while (values.size() < 4 && std::chrono::steady_clock::now() < deadline) {
      std::this_thread::sleep_for(kPollStep);
      values = Cardinals(connection, id, extents, XCB_ATOM_CARDINAL, 4);
    }
    if (values.size() < 4) return std::nullopt;
  }
  // The property counts device pixels; the window is placed in logical ones.
  const double scale = topLevel->devicePixelRatioF();
  const auto logical = [scale](std::uint32_t device) {
    return static_cast<int>(std::lround(device / scale));
  };
  return FrameExtents{logical(values[0]), logical(values[1]), logical(values[2]),
                      logical(values[3])};
}

}  // namespace picker
