/*
 * Finds Qt's X connection and wraps single XCB requests for the other X11 code. The helpers that
 * need an answer wait for the server's reply and turn a missing one into the matching none value;
 * the message to the window manager is sent without waiting.
 */
#include "platform/x11/x11connection.h"

#include <QGuiApplication>
#include <cstring>

namespace picker {

xcb_connection_t* X11Connection() {
  auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  return x11 ? x11->connection() : nullptr;
}

const xcb_screen_t* DefaultScreen(xcb_connection_t* connection) {
  char* host = nullptr;
  int display = 0;
  int number = 0;
  // A null name makes XCB parse $DISPLAY: ":0.1" gives screen 1. On failure host stays null, which
  // free accepts.
  if (!xcb_parse_display(nullptr, &host, &display, &number)) number = 0;
  std::free(host);
  xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(connection));
  for (int i = 0; it.rem; ++i, xcb_screen_next(&it)) {
    if (i == number) return it.data;
  }
  // Reached when the number is past the last screen; falls back to the first.
  return xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
}

xcb_window_t RootOf(xcb_connection_t* connection, xcb_window_t window) {
  // A geometry reply also names the root, which saves walking up the window tree.
  const XcbReply<xcb_get_geometry_reply_t> geometry(
      xcb_get_geometry_reply(connection, xcb_get_geometry(connection, window), nullptr));
  return geometry ? geometry->root : xcb_window_t{XCB_WINDOW_NONE};
}

xcb_atom_t InternAtom(xcb_connection_t* connection, const char* name, bool onlyIfExists) {
  auto cookie = xcb_intern_atom(connection, onlyIfExists,
                                static_cast<std::uint16_t>(std::strlen(name)), name);
  const XcbReply<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(connection, cookie, nullptr));
  return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

void SendToWindowManager(xcb_connection_t* connection, xcb_window_t root, xcb_window_t window,
                         xcb_atom_t type, const std::array<std::uint32_t, 5>& data) {
  xcb_client_message_event_t event;
  // Clears the fields not set below, so no stray stack bytes are sent to the server.
  std::memset(&event, 0, sizeof event);
  event.response_type = XCB_CLIENT_MESSAGE;
  event.format = 32;
  event.window = window;
  event.type = type;
  for (std::size_t i = 0; i < data.size(); ++i) event.data.data32[i] = data[i];
  // Window managers select these substructure events on the root window, so this mask is what
  // delivers the message to them.
  xcb_send_event(connection, false, root,
                 XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                 reinterpret_cast<const char*>(&event));
  // No reply is awaited that would push the request out, so it could otherwise sit in the output
  // buffer.
  xcb_flush(connection);
}

}  // namespace picker
