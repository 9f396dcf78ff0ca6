#include "picker/widgets/frozenscreen.h"

#include <QEnterEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScreen>
#include <QWheelEvent>
#include <QWindow>
#include <utility>

namespace picker {

namespace {

// Logical pixels of each arm of the cross-hair, and of the gap left around the aimed
// pixel so that the pixel itself stays visible.
constexpr int kArm = 12;
constexpr int kGap = 3;
// Eighths of a degree in one notch of a mouse wheel.
constexpr int kWheelNotch = 120;

}  // namespace

FrozenScreen::FrozenScreen(CapturedOutput output, OnPointer onPointer)
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      screenName_(std::move(output.screenName)),
      area_(output.geometry),
      picture_(output.pixels.convertToFormat(QImage::Format_RGB32)),
      onPointer_(std::move(onPointer)) {
  setObjectName("FrozenScreen");
  setWindowTitle("Pick");
  setAttribute(Qt::WA_OpaquePaintEvent);
  // The pictures never keep the program running once its main window has closed.
  setAttribute(Qt::WA_QuitOnClose, false);
  setMouseTracking(true);
  setFocusPolicy(Qt::StrongFocus);
}

FrozenScreen::~FrozenScreen() = default;

void FrozenScreen::ShowOn(QScreen* screen, bool bypassManager) {
  // A window manager that would tile the picture on the focused output, whatever output
  // it asks for, is bypassed: the picture then shows where it is put.
  if (bypassManager) setWindowFlag(Qt::X11BypassWindowManagerHint);
  create();
  windowHandle()->installEventFilter(this);
  if (screen) {
    setScreen(screen);
    // Placed on its output before going full-screen: else every window lands on the first.
    setGeometry(screen->geometry());
  }
  showFullScreen();
}

FrozenPicture FrozenScreen::Picture() const {
  return {{reinterpret_cast<const std::uint32_t*>(picture_.constBits()),
           static_cast<std::size_t>(picture_.sizeInBytes()) / sizeof(std::uint32_t)},
          picture_.width(),
          picture_.height()};
}

Point FrozenScreen::PixelAt(QPointF at) const {
  return FrozenPixelAt(at.x(), at.y(), width(), height(), Picture());
}

std::optional<Point> FrozenScreen::PixelAtDesktop(QPoint at) const {
  if (!area_.contains(at)) return std::nullopt;
  return FrozenPixelAt(at.x() - area_.x(), at.y() - area_.y(), area_.width(), area_.height(),
                       Picture());
}

QPoint FrozenScreen::LogicalOf(Point pixel) const {
  const Point p = FrozenPixelTopLeft(pixel, width(), height(), Picture());
  return {p.x, p.y};
}

QRect FrozenScreen::CrossHairRect(Point pixel) const {
  const QPoint at = LogicalOf(pixel);
  return QRect(at - QPoint(kArm + kGap + 1, kArm + kGap + 1),
               QSize(2 * (kArm + kGap + 1) + 2, 2 * (kArm + kGap + 1) + 2));
}

void FrozenScreen::SetCrossHair(std::optional<Point> pixel) {
  if (pixel == crossHair_) return;
  if (crossHair_) update(CrossHairRect(*crossHair_));
  crossHair_ = pixel;
  if (crossHair_) update(CrossHairRect(*crossHair_));
}

void FrozenScreen::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
  const double toDeviceX = width() > 0 ? static_cast<double>(picture_.width()) / width() : 1;
  const double toDeviceY = height() > 0 ? static_cast<double>(picture_.height()) / height() : 1;
  // Only the parts asked for: a move of the loupe or the cross-hair draws a few small
  // rectangles, never the whole output.
  for (const QRect& r : event->region()) {
    const QRectF source(r.x() * toDeviceX, r.y() * toDeviceY, r.width() * toDeviceX,
                        r.height() * toDeviceY);
    painter.drawImage(QRectF(r), picture_, source);
  }
  if (!crossHair_) return;
  // One device pixel's square, framed by four arms in black with a white edge, so that
  // they show on any colour.
  const QPoint at = LogicalOf(*crossHair_);
  const QPoint next = LogicalOf({crossHair_->x + 1, crossHair_->y + 1});
  const int cx = (at.x() + next.x()) / 2;
  const int cy = (at.y() + next.y()) / 2;
  const int left = at.x() - kGap;
  const int right = std::max(next.x(), at.x() + 1) + kGap;
  const int top = at.y() - kGap;
  const int bottom = std::max(next.y(), at.y() + 1) + kGap;
  for (const auto& [colour, width] : {std::pair{QColor(Qt::white), 3}, {QColor(Qt::black), 1}}) {
    const int half = width / 2;
    painter.fillRect(left - kArm, cy - half, kArm, width, colour);
    painter.fillRect(right, cy - half, kArm, width, colour);
    painter.fillRect(cx - half, top - kArm, width, kArm, colour);
    painter.fillRect(cx - half, bottom, width, kArm, colour);
  }
}

// Only the display's own enters and moves tell where the pointer is, as the window gets
// them, with their fractions: the toolkit makes up an enter and a move for a widget that
// shows under the last position it knew (on Wayland a position in another window's
// coordinates), and those reach only the widget.
bool FrozenScreen::eventFilter(QObject* watched, QEvent* event) {
  if (watched == windowHandle() && event->spontaneous() && onPointer_) {
    if (event->type() == QEvent::Enter) {
      onPointer_(*this, {PointerEvent::Kind::kEnter, static_cast<QEnterEvent*>(event)->position()});
    } else if (event->type() == QEvent::MouseMove) {
      onPointer_(*this, {PointerEvent::Kind::kMove, static_cast<QMouseEvent*>(event)->position()});
    }
  }
  return QWidget::eventFilter(watched, event);
}

void FrozenScreen::mousePressEvent(QMouseEvent* event) {
  if (onPointer_) {
    onPointer_(*this, {PointerEvent::Kind::kPress, event->position(), event->button()});
  }
}

void FrozenScreen::mouseReleaseEvent(QMouseEvent* event) {
  if (onPointer_) {
    onPointer_(*this, {PointerEvent::Kind::kRelease, event->position(), event->button()});
  }
}

void FrozenScreen::wheelEvent(QWheelEvent* event) {
  wheelRest_ += event->angleDelta().y();
  const int steps = wheelRest_ / kWheelNotch;
  wheelRest_ -= steps * kWheelNotch;
  if (steps != 0 && onPointer_) {
    onPointer_(*this, {PointerEvent::Kind::kWheel, event->position(), Qt::NoButton, steps});
  }
}

}  // namespace picker
