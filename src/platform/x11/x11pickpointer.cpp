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
  if (!handle || !X11Connection()) return false;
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
