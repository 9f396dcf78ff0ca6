#include "picker/dragwatch.h"

#include <QApplication>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QWidget>

#include "platform/services.h"

namespace picker {

namespace {

// How often the display is asked for the button during a drag.
constexpr int kPollMs = 100;
// How long a release that the display has already seen may take to reach the program: a
// busy machine can hold the release in the queue for a while, and a drag taken for lost
// too early would throw away a pick.
constexpr int kReleaseOnItsWayMs = 500;
// How long the focus may be away from every window of the program while it passes from
// one to another.
constexpr int kFocusSettleMs = 150;

}  // namespace

DragWatch::DragWatch(ScreenReader& screen, QWidget* window)
    : QObject(window), screen_(screen), window_(window->window()) {
  poll_.setInterval(kPollMs);
  connect(&poll_, &QTimer::timeout, this, &DragWatch::Poll);
  confirm_.setSingleShot(true);
  confirm_.setInterval(kReleaseOnItsWayMs);
  focusSettle_.setSingleShot(true);
  focusSettle_.setInterval(kFocusSettleMs);
  connect(&focusSettle_, &QTimer::timeout, this, [this] {
    if (!QGuiApplication::focusWindow()) Lose();
  });
  connect(&confirm_, &QTimer::timeout, this, [this] {
    // On a busy machine this timer can come before input that waits in the queue: that
    // input first, the release among it, if any.
    QCoreApplication::processEvents();
    if (!lost_) return;
    // Still no release, and the button still up: the release went elsewhere.
    const std::optional<bool> held = screen_.LeftButtonHeld();
    if (held && !*held) Lose();
  });
}

DragWatch::~DragWatch() {
  Stop();
}

void DragWatch::Start(Qt::MouseButton button, std::function<void()> lost, bool focusMayPass) {
  if (!lost_) qApp->installEventFilter(this);
  lost_ = std::move(lost);
  button_ = button;
  focusMayPass_ = focusMayPass;
  // The display is asked for the left button only.
  if (button == Qt::LeftButton) poll_.start();
}

void DragWatch::Stop() {
  if (lost_ && qApp) qApp->removeEventFilter(this);
  lost_ = nullptr;
  poll_.stop();
  confirm_.stop();
  focusSettle_.stop();
}

void DragWatch::Poll() {
  if (confirm_.isActive()) return;
  const std::optional<bool> held = screen_.LeftButtonHeld();
  if (held && !*held) confirm_.start();
}

void DragWatch::Lose() {
  if (!lost_) return;
  // Kept until Stop has taken the watch down: Stop tells a watch by its handler.
  const std::function<void()> lost = lost_;
  Stop();
  lost();
}

bool DragWatch::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::MouseMove: {
      const auto* widget = qobject_cast<QWidget*>(watched);
      if (widget && widget->window() == window_ &&
          !(static_cast<QMouseEvent*>(event)->buttons() & button_)) {
        Lose();
      }
      break;
    }
    case QEvent::WindowDeactivate:
      if (watched == window_ && focusMayPass_) {
        focusSettle_.start();
      } else if (watched == window_) {
        Lose();
      }
      break;
    case QEvent::Hide:
      if (watched == window_) Lose();
      break;
    case QEvent::WindowStateChange:
      if (watched == window_ && window_->isMinimized()) Lose();
      break;
    default:
      break;
  }
  return false;
}

}  // namespace picker
