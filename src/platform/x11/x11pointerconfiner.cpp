#include "platform/x11/x11pointerconfiner.h"

#include <xcb/xcb.h>
#include <xcb/xinput.h>

#include <QMouseEvent>
#include <QWidget>

#include "platform/x11/x11connection.h"

namespace picker {

namespace {

// Qt takes an XInput2 implicit grab at every press; a core grab of our own is refused
// (AlreadyGrabbed) while it lasts, so give it up first. Qt goes on receiving the pointer
// events through our grab.
void ReleaseImplicitGrabs(xcb_connection_t* connection) {
  auto cookie = xcb_input_xi_query_device(connection, XCB_INPUT_DEVICE_ALL_MASTER);
  const XcbReply<xcb_input_xi_query_device_reply_t> reply(
      xcb_input_xi_query_device_reply(connection, cookie, nullptr));
  if (!reply) return;
  for (auto it = xcb_input_xi_query_device_infos_iterator(reply.get()); it.rem;
       xcb_input_xi_device_info_next(&it)) {
    if (it.data->type == XCB_INPUT_DEVICE_TYPE_MASTER_POINTER) {
      xcb_input_xi_ungrab_device(connection, XCB_CURRENT_TIME, it.data->deviceid);
    }
  }
}

// Whether any mouse button is down now, as the server sees it.
bool AnyButtonHeld(xcb_connection_t* connection, xcb_window_t window) {
  const XcbReply<xcb_query_pointer_reply_t> reply(
      xcb_query_pointer_reply(connection, xcb_query_pointer(connection, window), nullptr));
  constexpr uint16_t kButtons = XCB_BUTTON_MASK_1 | XCB_BUTTON_MASK_2 | XCB_BUTTON_MASK_3;
  return reply && (reply->mask & kButtons) != 0;
}

}  // namespace

void X11PointerConfiner::GiveOwnWindow(QWidget* control) {
  // Placed directly in its top-level window: the toolkit scales and rounds the offset
  // once, as it does for the drawing, where nested native windows would add up a
  // rounding at each level and shift the control against the pixels drawn for it.
  control->setAttribute(Qt::WA_DontCreateNativeAncestors);
  control->setAttribute(Qt::WA_NativeWindow);
}

bool X11PointerConfiner::Confine(QWidget* control) {
  Release();
  xcb_connection_t* connection = X11Connection();
  if (!connection || !control || !control->internalWinId()) return false;
  ReleaseImplicitGrabs(connection);
  // Once the button is up, a grab would still succeed and warp the pointer into the box.
  if (!AnyButtonHeld(connection, static_cast<xcb_window_t>(control->internalWinId()))) {
    return false;
  }
  if (!Grab(control)) return false;
  confined_ = control;
  control->installEventFilter(this);
  return true;
}

bool X11PointerConfiner::Grab(QWidget* control) {
  xcb_connection_t* connection = X11Connection();
  const auto window = static_cast<xcb_window_t>(control->internalWinId());
  const uint16_t events = XCB_EVENT_MASK_BUTTON_PRESS | XCB_EVENT_MASK_BUTTON_RELEASE |
                          XCB_EVENT_MASK_POINTER_MOTION | XCB_EVENT_MASK_ENTER_WINDOW |
                          XCB_EVENT_MASK_LEAVE_WINDOW;
  auto cookie = xcb_grab_pointer(connection, true, window, events, XCB_GRAB_MODE_ASYNC,
                                 XCB_GRAB_MODE_ASYNC, window, XCB_NONE, XCB_CURRENT_TIME);
  const XcbReply<xcb_grab_pointer_reply_t> reply(
      xcb_grab_pointer_reply(connection, cookie, nullptr));
  return reply && reply->status == XCB_GRAB_STATUS_SUCCESS;
}

bool X11PointerConfiner::eventFilter(QObject* watched, QEvent* event) {
  if (watched == confined_ && event->type() == QEvent::MouseMove &&
      !QRectF(confined_->rect()).contains(static_cast<QMouseEvent*>(event)->position())) {
    // Our grab is still active, so grabbing again only puts the confinement back.
    Grab(confined_);
  }
  return false;
}

void X11PointerConfiner::Release() {
  if (!confined_) return;
  confined_->removeEventFilter(this);
  confined_ = nullptr;
  xcb_connection_t* connection = X11Connection();
  if (!connection) return;
  xcb_ungrab_pointer(connection, XCB_CURRENT_TIME);
  xcb_flush(connection);
}

}  // namespace picker
