#include "platform/x11/x11windowmanager.h"

#include <QWidget>
#include <cstring>
#include <string_view>

#include "platform/x11/x11connection.h"

namespace picker {

namespace {

// The name wlroots' window manager gives its check window (EWMH's
// _NET_SUPPORTING_WM_CHECK).
constexpr std::string_view kWlrootsManager = "wlroots wm";

XcbReply<xcb_get_property_reply_t> Property(xcb_connection_t* connection, xcb_window_t window,
                                            xcb_atom_t property, xcb_atom_t type) {
  return XcbReply<xcb_get_property_reply_t>(xcb_get_property_reply(
      connection, xcb_get_property(connection, 0, window, property, type, 0, 64), nullptr));
}

}  // namespace

bool X11ManagerTilesFullScreenWindows() {
  xcb_connection_t* connection = X11Connection();
  if (!connection) return false;
  const xcb_screen_t* screen = DefaultScreen(connection);
  const xcb_atom_t check = InternAtom(connection, "_NET_SUPPORTING_WM_CHECK", true);
  const xcb_atom_t name = InternAtom(connection, "_NET_WM_NAME", true);
  const xcb_atom_t utf8 = InternAtom(connection, "UTF8_STRING", true);
  if (!screen || check == XCB_ATOM_NONE || name == XCB_ATOM_NONE || utf8 == XCB_ATOM_NONE) {
    return false;
  }
  const auto manager = Property(connection, screen->root, check, XCB_ATOM_WINDOW);
  if (!manager || xcb_get_property_value_length(manager.get()) != sizeof(xcb_window_t)) {
    return false;
  }
  xcb_window_t window;
  std::memcpy(&window, xcb_get_property_value(manager.get()), sizeof window);
  const auto named = Property(connection, window, name, utf8);
  if (!named) return false;
  const std::string_view text(static_cast<const char*>(xcb_get_property_value(named.get())),
                              static_cast<std::size_t>(xcb_get_property_value_length(named.get())));
  return text == kWlrootsManager;
}

void X11TakeKeyboard(QWidget* window) {
  xcb_connection_t* connection = X11Connection();
  if (!connection || !window || !window->isVisible()) return;
  xcb_set_input_focus(connection, XCB_INPUT_FOCUS_PARENT,
                      static_cast<xcb_window_t>(window->winId()), XCB_CURRENT_TIME);
  xcb_flush(connection);
}

}  // namespace picker
