#include "platform/x11/x11pickpointer.h"

#include <xcb/xcb.h>

#include <QWidget>
#include <QWindow>

#include "platform/x11/x11connection.h"

namespace picker {

void X11PickPointer::MoveBy(int dx, int dy) {
  xcb_connection_t* connection = X11Connection();
  if (!connection) return;
  // No source or destination window: a move relative to the pointer's position.
  xcb_warp_pointer(connection, XCB_NONE, XCB_NONE, 0, 0, 0, 0, static_cast<std::int16_t>(dx),
                   static_cast<std::int16_t>(dy));
  xcb_flush(connection);
}

bool X11PickPointer::Hold(QWidget* window) {
  Release();
  QWindow* handle = window ? window->windowHandle() : nullptr;
  xcb_connection_t* connection = X11Connection();
  if (!handle || !connection) return false;
  // The toolkit's grab through the input extension counts only errors as failures, and
  // another program's grab is a status: ask the server with a core grab first.
  const XcbReply<xcb_grab_pointer_reply_t> probe(xcb_grab_pointer_reply(
      connection,
      xcb_grab_pointer(connection, false, static_cast<xcb_window_t>(window->winId()), 0,
                       XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC, XCB_NONE, XCB_NONE,
                       XCB_CURRENT_TIME),
      nullptr));
  if (!probe || probe->status != XCB_GRAB_STATUS_SUCCESS) return false;
  xcb_ungrab_pointer(connection, XCB_CURRENT_TIME);
  // The toolkit grabs the pointer through the input extension when it reads the pointer
  // through it; a core grab would keep those events from the program.
  if (!handle->setMouseGrabEnabled(true)) return false;
  if (!handle->setKeyboardGrabEnabled(true)) {
    handle->setMouseGrabEnabled(false);
    return false;
  }
  held_ = window;
  return true;
}

void X11PickPointer::Release() {
  if (!held_) return;
  if (QWindow* handle = held_->windowHandle()) {
    handle->setKeyboardGrabEnabled(false);
    handle->setMouseGrabEnabled(false);
  }
  held_ = nullptr;
}

}  // namespace picker
