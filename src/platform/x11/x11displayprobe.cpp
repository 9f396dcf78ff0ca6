#include "platform/x11/x11displayprobe.h"

#include <xcb/xcb.h>

#include "platform/standarderror.h"
#include "platform/x11/x11connection.h"

namespace picker {

XDisplayState ProbeXDisplay(const char* display) {
  if (display == nullptr || *display == '\0') return XDisplayState::kNotSet;
  int screen = 0;  // asked for: only then does XCB check that the screen exists
  // XCB would write a refusing server's reason itself; the refusal says it in its words.
  StandardErrorShut quiet;
  xcb_connection_t* connection = xcb_connect(display, &screen);
  quiet.Reopen();
  const int error = xcb_connection_has_error(connection);
  xcb_disconnect(connection);
  switch (error) {
    case 0:
      return XDisplayState::kConnected;
    case XCB_CONN_CLOSED_PARSE_ERR:
      return XDisplayState::kMalformed;
    case XCB_CONN_CLOSED_INVALID_SCREEN:
      return XDisplayState::kNoSuchScreen;
    default:
      return XDisplayState::kUnreachable;
  }
}

int X11ScreenDepth() {
  xcb_connection_t* connection = X11Connection();
  if (connection == nullptr) return 0;
  const xcb_screen_t* screen = DefaultScreen(connection);
  return screen ? screen->root_depth : 0;
}

}  // namespace picker
