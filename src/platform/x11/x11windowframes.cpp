#include "platform/x11/x11windowframes.h"

#include <poll.h>
#include <xcb/xcb.h>

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <QWindow>

// Qt's native interface of its X11 windows; it names QWindow without including it.
#include <QtGui/qpa/qplatformwindow_p.h>

#include <cerrno>
#include <chrono>
#include <cmath>
#include <vector>

#include "platform/x11/x11connection.h"
#include "platform/x11/x11windowmanager.h"

namespace picker {

namespace {

using Clock = std::chrono::steady_clock;

// A window manager answers a frame request at once; one that takes longer than this is
// taken not to answer, and the window is placed by its client size. A frame told only
// after the map is taken within the same time after the window shows.
constexpr auto kAnswerBound = std::chrono::milliseconds(500);

// The 32-bit values of a window property, as many as `count`; empty when the property
// is missing or shorter.
std::vector<std::uint32_t> Cardinals(xcb_connection_t* connection, xcb_window_t window,
                                     xcb_atom_t property, xcb_atom_t type, std::uint32_t count) {
  const XcbReply<xcb_get_property_reply_t> reply(xcb_get_property_reply(
      connection, xcb_get_property(connection, false, window, property, type, 0, count), nullptr));
  std::vector<std::uint32_t> values;
  if (reply && reply->format == 32 && reply->type == type) {
    const auto* data = static_cast<const std::uint32_t*>(xcb_get_property_value(reply.get()));
    values.assign(data, data + xcb_get_property_value_length(reply.get()) / 4);
  }
  return values;
}

std::vector<std::uint32_t> FrameValues(xcb_connection_t* connection, xcb_window_t window,
                                       xcb_atom_t extents) {
  return Cardinals(connection, window, extents, XCB_ATOM_CARDINAL, 4);
}

// The property's left, right, top and bottom count device pixels; windows are placed in
// logical ones.
FrameExtents LogicalFrame(const std::vector<std::uint32_t>& values, double scale) {
  const auto logical = [scale](std::uint32_t device) {
    return static_cast<int>(std::lround(device / scale));
  };
  return {logical(values[0]), logical(values[1]), logical(values[2]), logical(values[3])};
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

// Whether `screen` offers its 24-bit colours with an alpha channel: a true-colour visual of
// 32 bits. Qt takes one only for a screen of 24 bits, whose colour channels it shares.
bool HasAlphaVisual(const xcb_screen_t* screen) {
  if (!screen || screen->root_depth != 24) return false;
  for (auto depth = xcb_screen_allowed_depths_iterator(screen); depth.rem; xcb_depth_next(&depth)) {
    if (depth.data->depth != 32) continue;
    for (auto visual = xcb_depth_visuals_iterator(depth.data); visual.rem;
         xcb_visualtype_next(&visual)) {
      if (visual.data->_class == XCB_VISUAL_CLASS_TRUE_COLOR) return true;
    }
  }
  return false;
}

bool IsFrameChange(const xcb_generic_event_t* event, xcb_window_t window, xcb_atom_t extents) {
  if ((event->response_type & 0x7F) != XCB_PROPERTY_NOTIFY) return false;
  const auto* change = reinterpret_cast<const xcb_property_notify_event_t*>(event);
  return change->window == window && change->atom == extents &&
         change->state == XCB_PROPERTY_NEW_VALUE;
}

// Waits on `waiter` until `window`'s _NET_FRAME_EXTENTS changes or `deadline` passes;
// true for the change.
bool WaitForFrameChange(xcb_connection_t* waiter, xcb_window_t window, xcb_atom_t extents,
                        Clock::time_point deadline) {
  for (;;) {
    while (const XcbReply<xcb_generic_event_t> event{xcb_poll_for_event(waiter)}) {
      if (IsFrameChange(event.get(), window, extents)) return true;
    }
    if (xcb_connection_has_error(waiter)) return false;
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
    if (left <= 0) return false;
    pollfd socket{xcb_get_file_descriptor(waiter), POLLIN, 0};
    if (poll(&socket, 1, static_cast<int>(left)) < 0 && errno != EINTR) return false;
  }
}

// Sends the frame request for the unmapped `window` on Qt's `connection` and waits for
// the answer on `waiter`. Qt's event thread reads every event of Qt's own connection, so
// a wait there would either take events from Qt or run the program's whole event loop
// inside the window's constructor (timers, input, paints of half-built windows). A
// connection of our own receives only the events it selects, the property changes of
// this one window, and is waited on with poll() up to the bound while nothing else runs.
// The answer's values, or fewer than four when none came in time.
std::vector<std::uint32_t> AskWindowManager(xcb_connection_t* connection, xcb_connection_t* waiter,
                                            xcb_window_t root, xcb_window_t window,
                                            xcb_atom_t extents, xcb_atom_t request) {
  // Events left from an earlier window's wait are dropped.
  while (const XcbReply<xcb_generic_event_t> stale{xcb_poll_for_event(waiter)}) {
  }
  // The server has taken the selection (a round trip) before the request goes out on
  // the other connection, so the answer cannot slip by unseen.
  const std::uint32_t propertyChanges = XCB_EVENT_MASK_PROPERTY_CHANGE;
  const XcbReply<xcb_generic_error_t> refused(xcb_request_check(
      waiter,
      xcb_change_window_attributes_checked(waiter, window, XCB_CW_EVENT_MASK, &propertyChanges)));
  if (refused) return {};
  std::vector<std::uint32_t> values = FrameValues(waiter, window, extents);
  if (values.size() < 4) {
    // EWMH: the window manager sets _NET_FRAME_EXTENTS on the unmapped window to the
    // frame it would give it now, in answer to this message sent to the root window.
    SendToWindowManager(connection, root, window, request, {0, 0, 0, 0, 0});
    const Clock::time_point deadline = Clock::now() + kAnswerBound;
    while (values.size() < 4 && WaitForFrameChange(waiter, window, extents, deadline)) {
      values = FrameValues(waiter, window, extents);
    }
  }
  const std::uint32_t noEvents = 0;
  xcb_change_window_attributes(waiter, window, XCB_CW_EVENT_MASK, &noEvents);
  xcb_flush(waiter);
  return values;
}

// Watches the events Qt hands the program for the first _NET_FRAME_EXTENTS the window
// manager sets on one window, from the window's showing until the bound has passed; a
// child of the window, so it ends with it. Qt selects property changes on its top-level
// windows, so the change comes among the window's own events and is handled as Qt reads
// them: where it arrives together with the exposure of the map, the move goes out before
// the first paint (kwin_x11 sets the frame just after the map, mostly within the same
// read).
class LateFrameWatch : public QObject, public QAbstractNativeEventFilter {
 public:
  LateFrameWatch(QWidget* window, xcb_connection_t* connection, xcb_atom_t extents,
                 WindowFrames::Framed framed)
      : QObject(window),
        window_(window),
        connection_(connection),
        id_(static_cast<xcb_window_t>(window->winId())),
        extents_(extents),
        framed_(std::move(framed)) {
    window->installEventFilter(this);
    QCoreApplication::instance()->installNativeEventFilter(this);
  }

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == window_ && event->type() == QEvent::Show && !timing_) {
      timing_ = true;
      QTimer::singleShot(kAnswerBound, this, [this] { End(); });
    }
    return false;
  }

  bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override {
    if (done_ || eventType != "xcb_generic_event_t") return false;
    if (!IsFrameChange(static_cast<const xcb_generic_event_t*>(message), id_, extents_)) {
      return false;
    }
    const std::vector<std::uint32_t> values = FrameValues(connection_, id_, extents_);
    if (values.size() < 4) return false;
    End();
    framed_(LogicalFrame(values, window_->devicePixelRatioF()));
    return false;
  }

 private:
  // Once only: the watch stops at the first frame or at the bound.
  void End() {
    if (done_) return;
    done_ = true;
    QCoreApplication::instance()->removeNativeEventFilter(this);
    window_->removeEventFilter(this);
    deleteLater();
  }

  QWidget* window_;
  xcb_connection_t* connection_;
  xcb_window_t id_;
  xcb_atom_t extents_;
  WindowFrames::Framed framed_;
  bool timing_ = false;
  bool done_ = false;
};

// Tells Qt that a frameless window's moves come with their true place. Qt asks the server
// where a top-level window is at each configure event it did not send itself (one round
// trip), because a window manager's frame makes the event's place relative to the frame.
// A window the window manager never sees (override-redirect) stays a child of the root, so
// the place the server puts in the event is already the root's: such an event is marked as
// sent, which Qt takes as it is. A child of the window, so it ends with it; the window's
// id is compared at each event, so a window made anew is left to Qt.
class FramelessPlaceWatch : public QObject, public QAbstractNativeEventFilter {
 public:
  explicit FramelessPlaceWatch(QWidget* window) : QObject(window), window_(window) {
    QCoreApplication::instance()->installNativeEventFilter(this);
  }

  bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override {
    if (eventType != "xcb_generic_event_t") return false;
    auto* event = static_cast<xcb_generic_event_t*>(message);
    if ((event->response_type & 0x7F) != XCB_CONFIGURE_NOTIFY) return false;
    auto* moved = reinterpret_cast<xcb_configure_notify_event_t*>(event);
    const auto id = static_cast<xcb_window_t>(window_->internalWinId());
    if (moved->window == id && moved->event == id && moved->override_redirect) {
      event->response_type |= 0x80;
    }
    return false;
  }

 private:
  QWidget* window_;
};

}  // namespace

X11WindowFrames::~X11WindowFrames() {
  if (waiter_) xcb_disconnect(waiter_);
}

std::optional<FrameExtents> X11WindowFrames::Extents(QWidget* window) {
  xcb_connection_t* connection = X11Connection();
  if (!connection || !window) return std::nullopt;
  QWidget* topLevel = window->window();
  const auto id = static_cast<xcb_window_t>(topLevel->winId());
  const xcb_atom_t extents = InternAtom(connection, "_NET_FRAME_EXTENTS");
  std::vector<std::uint32_t> values = FrameValues(connection, id, extents);
  if (values.size() < 4) {
    const xcb_window_t root = RootOf(connection, id);
    const xcb_atom_t request = InternAtom(connection, "_NET_REQUEST_FRAME_EXTENTS");
    if (root == XCB_WINDOW_NONE || !WindowManagerSupports(connection, root, request)) {
      return std::nullopt;
    }
    if (!waiter_) {
      // The display Qt connected to: the program passes Qt no -display option.
      waiter_ = xcb_connect(nullptr, nullptr);
    }
    if (xcb_connection_has_error(waiter_)) return std::nullopt;
    values = AskWindowManager(connection, waiter_, root, id, extents, request);
    if (values.size() < 4) return std::nullopt;
  }
  return LogicalFrame(values, topLevel->devicePixelRatioF());
}

void X11WindowFrames::KeepPosition(QWidget* window) {
  if (!X11Connection() || !window) return;
  QWidget* topLevel = window->window();
  topLevel->winId();
  QWindow* handle = topLevel->windowHandle();
  auto* native =
      handle ? handle->nativeInterface<QNativeInterface::Private::QXcbWindow>() : nullptr;
  // Qt adds the dialog type itself after the one asked for.
  if (native) native->setWindowType(QNativeInterface::Private::QXcbWindow::Normal);
}

void X11WindowFrames::CastNoShadow(QWidget* window) {
  xcb_connection_t* connection = X11Connection();
  if (!connection || !window) return;
  QWidget* topLevel = window->window();
  // The visual is chosen when the native window is made; a window made already keeps its.
  // Elsewhere (a screen of 16 or 30 bits) Qt would warn and take the screen's visual.
  if (topLevel->testAttribute(Qt::WA_WState_Created) ||
      !HasAlphaVisual(DefaultScreen(connection))) {
    return;
  }
  topLevel->setAttribute(Qt::WA_TranslucentBackground);
}

void X11WindowFrames::MarkFrameless(QWidget* window) {
  xcb_connection_t* connection = X11Connection();
  if (!connection || !window || !window->isWindow()) return;
  const auto id = static_cast<xcb_window_t>(window->winId());
  const std::uint32_t none[4] = {0, 0, 0, 0};
  xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id,
                      InternAtom(connection, "_NET_FRAME_EXTENTS"), XCB_ATOM_CARDINAL, 32, 4, none);
  xcb_flush(connection);
  new FramelessPlaceWatch(window);
}

void X11WindowFrames::OnFrameAfterMap(QWidget* window, Framed framed) {
  xcb_connection_t* connection = X11Connection();
  if (!connection || !window || !framed) return;
  new LateFrameWatch(window->window(), connection, InternAtom(connection, "_NET_FRAME_EXTENTS"),
                     std::move(framed));
}

bool X11WindowFrames::ManagerTilesFullScreenWindows() {
  return X11ManagerTilesFullScreenWindows();
}

void X11WindowFrames::TakeKeyboard(QWidget* window) {
  X11TakeKeyboard(window);
}

}  // namespace picker
