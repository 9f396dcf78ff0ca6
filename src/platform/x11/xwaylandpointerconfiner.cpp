#include "platform/x11/xwaylandpointerconfiner.h"

#include <xcb/xinput.h>

#include <QCoreApplication>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QSocketNotifier>
#include <QWidget>
#include <cmath>
#include <cstdlib>
#include <string_view>

#include "platform/x11/x11connection.h"

namespace picker {

namespace {

// XWayland's device for the compositor's relative pointer: its raw motion carries each
// step of the mouse, as the compositor moved its pointer by it, also where the compositor
// holds the pointer at the window's edge and the X pointer does not move.
constexpr std::string_view kStepsDeviceName = "xwayland-relative-pointer";

double FromFixed(xcb_input_fp3232_t value) {
  return value.integral + value.frac / 4294967296.0;
}

// The raw motion of `device` reaches our root window while we listen (mask 0: no more).
void SelectRawMotion(xcb_connection_t* connection, xcb_window_t root, uint16_t device,
                     bool listen) {
  struct {
    xcb_input_event_mask_t head;
    uint32_t bits;
  } mask{{device, 1}, listen ? uint32_t{XCB_INPUT_XI_EVENT_MASK_RAW_MOTION} : 0u};
  xcb_input_xi_select_events(connection, root, 1, &mask.head);
}

// The held point's pixel in the control's own X window, where the press was.
std::optional<QPoint> PointerInWindow(xcb_window_t window) {
  xcb_connection_t* connection = X11Connection();
  const XcbReply<xcb_query_pointer_reply_t> reply(
      xcb_query_pointer_reply(connection, xcb_query_pointer(connection, window), nullptr));
  if (!reply || !reply->same_screen) return std::nullopt;
  return QPoint(reply->win_x, reply->win_y);
}

}  // namespace

XWaylandPointerConfiner::XWaylandPointerConfiner() = default;

XWaylandPointerConfiner::~XWaylandPointerConfiner() {
  Release();
  notifier_.reset();
  if (connection_) xcb_disconnect(connection_);
}

bool XWaylandPointerConfiner::Confine(QWidget* control) {
  Release();
  if (!control) return false;
  // Installed before the grab's own watch, which then still sees every move.
  control->installEventFilter(this);
  control_ = control;
  if (!grab_.Confine(control)) {
    Release();
    return false;
  }
  if (!Listen()) return true;
  const auto window = static_cast<xcb_window_t>(control->internalWinId());
  const std::optional<QPoint> at = PointerInWindow(window);
  if (!at) return true;
  const double scale = control->devicePixelRatioF();
  held_.emplace(at->x(), at->y(), static_cast<int>(std::lround(control->width() * scale)),
                static_cast<int>(std::lround(control->height() * scale)));
  for (const uint16_t device : stepDevices_) {
    SelectRawMotion(connection_, DefaultScreen(connection_)->root, device, true);
  }
  xcb_flush(connection_);
  return true;
}

void XWaylandPointerConfiner::Release() {
  if (held_ && connection_) {
    for (const uint16_t device : stepDevices_) {
      SelectRawMotion(connection_, DefaultScreen(connection_)->root, device, false);
    }
    xcb_flush(connection_);
  }
  held_.reset();
  leading_ = false;
  if (control_) control_->removeEventFilter(this);
  control_ = nullptr;
  grab_.Release();
}

bool XWaylandPointerConfiner::Listen() {
  if (probed_) return connection_ != nullptr;
  probed_ = true;
  if (!X11Connection()) return false;
  connection_ = xcb_connect(nullptr, nullptr);
  if (!OpenSteps()) {
    // Not XWayland, or no raw motion: the X11 confinement is all there is.
    xcb_disconnect(connection_);
    connection_ = nullptr;
    stepDevices_.clear();
    return false;
  }
  notifier_ = std::make_unique<QSocketNotifier>(xcb_get_file_descriptor(connection_),
                                                QSocketNotifier::Read);
  QObject::connect(notifier_.get(), &QSocketNotifier::activated, notifier_.get(),
                   [this] { ReadRawMotion(); });
  return true;
}

bool XWaylandPointerConfiner::OpenSteps() {
  if (xcb_connection_has_error(connection_)) return false;
  const xcb_query_extension_reply_t* input = xcb_get_extension_data(connection_, &xcb_input_id);
  if (!input || !input->present) return false;
  inputOpcode_ = input->major_opcode;
  // Raw motion reaches every client that listens, whoever holds the grab, from 2.1 on.
  const XcbReply<xcb_input_xi_query_version_reply_t> version(xcb_input_xi_query_version_reply(
      connection_, xcb_input_xi_query_version(connection_, 2, 2), nullptr));
  if (!version || (version->major_version == 2 && version->minor_version < 1)) return false;
  const XcbReply<xcb_input_xi_query_device_reply_t> devices(xcb_input_xi_query_device_reply(
      connection_, xcb_input_xi_query_device(connection_, XCB_INPUT_DEVICE_ALL), nullptr));
  if (!devices) return false;
  for (auto it = xcb_input_xi_query_device_infos_iterator(devices.get()); it.rem;
       xcb_input_xi_device_info_next(&it)) {
    const std::string_view name(xcb_input_xi_device_info_name(it.data),
                                xcb_input_xi_device_info_name_length(it.data));
    // One such device a seat, named with the seat's number after a colon.
    const bool steps = name.substr(0, name.find(':')) == kStepsDeviceName;
    if (it.data->type == XCB_INPUT_DEVICE_TYPE_SLAVE_POINTER && steps) {
      stepDevices_.insert(it.data->deviceid);
    }
  }
  return !stepDevices_.empty();
}

void XWaylandPointerConfiner::ReadRawMotion() {
  if (!connection_) return;
  while (xcb_generic_event_t* event = xcb_poll_for_event(connection_)) {
    FollowRawMotion(event);
    std::free(event);
  }
  if (xcb_connection_has_error(connection_)) {
    // The connection broke: the X pointer leads again, within the X11 confinement.
    notifier_.reset();
    stepDevices_.clear();
    leading_ = false;
  }
}

void XWaylandPointerConfiner::FollowRawMotion(const xcb_generic_event_t* event) {
  if (!held_ || (event->response_type & 0x7f) != XCB_GE_GENERIC) return;
  const auto* generic = reinterpret_cast<const xcb_ge_generic_event_t*>(event);
  if (generic->extension != inputOpcode_ || generic->event_type != XCB_INPUT_RAW_MOTION) return;
  auto* raw =
      reinterpret_cast<xcb_input_raw_motion_event_t*>(const_cast<xcb_generic_event_t*>(event));
  if (!stepDevices_.contains(raw->sourceid)) return;
  const uint32_t* mask = xcb_input_raw_button_press_valuator_mask(raw);
  const int maskWords = xcb_input_raw_button_press_valuator_mask_length(raw);
  const xcb_input_fp3232_t* steps = xcb_input_raw_button_press_axisvalues(raw);
  const int values = xcb_input_raw_button_press_axisvalues_length(raw);
  // The values come in the order of the axes set in the mask; x and y are axes 0 and 1.
  // The server's values, not the device's own: the visible pointer moves by those.
  double step[2] = {0, 0};
  int index = 0;
  for (int axis = 0; axis < 2 && maskWords > 0 && index < values; ++axis) {
    if (mask[0] & (1u << axis)) step[axis] = FromFixed(steps[index++]);
  }
  leading_ = true;
  if (held_->Follow(step[0], step[1])) SendMove();
}

void XWaylandPointerConfiner::SendMove() {
  const QPointer<QWidget> control = control_;
  if (!control || !held_) return;
  const QPointF at = QPointF(held_->X(), held_->Y()) / control->devicePixelRatioF();
  // The control has an X window of its own: its scene is the control itself.
  // A step that the release catches up with still belongs to the drag: sent with the
  // button up, it would be taken for a drag that lost the pointer, and dropped.
  const Qt::MouseButtons buttons = releasing_.value_or(QGuiApplication::mouseButtons());
  QMouseEvent move(QEvent::MouseMove, at, at, control->mapToGlobal(at), Qt::NoButton, buttons,
                   QGuiApplication::keyboardModifiers());
  sending_ = true;
  QCoreApplication::sendEvent(control, &move);
  sending_ = false;
}

bool XWaylandPointerConfiner::eventFilter(QObject* watched, QEvent* event) {
  if (watched != control_ || sending_) return false;
  if (event->type() != QEvent::MouseMove && event->type() != QEvent::MouseButtonRelease) {
    return false;
  }
  // The steps the server sent before this release may still be on their way on our own
  // connection: a round trip there brings them all in.
  if (event->type() == QEvent::MouseButtonRelease && connection_ && held_) {
    const auto* release = static_cast<QMouseEvent*>(event);
    releasing_ = release->buttons() | release->button();
    std::free(xcb_get_input_focus_reply(connection_, xcb_get_input_focus(connection_), nullptr));
    ReadRawMotion();
    releasing_.reset();
  }
  if (!leading_ || !held_ || !control_) return false;
  if (event->type() == QEvent::MouseMove) return true;
  // The release lands where the drag is held, not where the X pointer was stopped.
  const auto* release = static_cast<QMouseEvent*>(event);
  const QPointer<QWidget> control = control_;
  const QPointF at = QPointF(held_->X(), held_->Y()) / control->devicePixelRatioF();
  QMouseEvent moved(QEvent::MouseButtonRelease, at, at, control->mapToGlobal(at), release->button(),
                    release->buttons(), release->modifiers());
  sending_ = true;
  QCoreApplication::sendEvent(control, &moved);
  sending_ = false;
  return true;
}

}  // namespace picker
