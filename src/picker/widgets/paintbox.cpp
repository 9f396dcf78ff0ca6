#include "picker/widgets/paintbox.h"

#include <QMouseEvent>
#include <QPainter>
#include <cmath>

#include "base/screengeometry.h"

namespace picker {

QPoint PressedPixelIn(const QWidget* box, const QMouseEvent* event) {
  // The toolkit rounds a widget's event position to whole logical pixels, which loses the
  // device pixel; the point in the native window that took the event keeps it. That is
  // the box's own window, or the top-level one for a press on the box's rim that the
  // toolkit handed to the box by rounding.
  const QPointF rounded = event->position();
  const QPointF exact = event->scenePosition();
  const double scale = box->devicePixelRatioF();
  const QPoint offset = box->mapTo(box->window(), QPoint(0, 0));
  const auto near = [](QPointF a, QPointF b) {
    return std::abs(a.x() - b.x()) < 1 && std::abs(a.y() - b.y()) < 1;
  };
  if (near(exact, rounded)) {
    return {PressedPixel(exact.x(), offset.x(), scale), PressedPixel(exact.y(), offset.y(), scale)};
  }
  if (near(exact, rounded + QPointF(offset))) {
    return {PressedPixelFromWindow(exact.x(), offset.x(), box->width(), scale),
            PressedPixelFromWindow(exact.y(), offset.y(), box->height(), scale)};
  }
  return rounded.toPoint();
}

PaintBox::PaintBox(const QString& name, QWidget* parent) : QWidget(parent) {
  setObjectName(name);
  setAttribute(Qt::WA_OpaquePaintEvent);
  setAttribute(Qt::WA_NoSystemBackground);
  setCursor(Qt::PointingHandCursor);
  // Every move is reported, with or without a button held; the window acts on the moves
  // of a drag only.
  setMouseTracking(true);
}

void PaintBox::paintEvent(QPaintEvent*) {
  QPainter canvas(this);
  // A fresh canvas draws with a solid black pen one pixel wide, whatever the palette:
  // QPainter would take the palette's text colour, white under a dark scheme.
  canvas.setPen(QPen(Qt::black, 1));
  // Scaled up, each logical pixel keeps its own colour: a blend of two would show a
  // colour that no press can pick.
  canvas.setRenderHint(QPainter::SmoothPixmapTransform, false);
  emit paint(this, canvas);
}

void PaintBox::mousePressEvent(QMouseEvent* event) {
  const QPoint p = PressedPixelIn(this, event);
  // A press on a device pixel drawn for the box's surroundings is not the box's.
  if (!rect().contains(p)) {
    event->ignore();
    return;
  }
  emit mouseDown(this, event->button(), event->modifiers(), p.x(), p.y());
}

void PaintBox::mouseMoveEvent(QMouseEvent* event) {
  const QPoint p = PressedPixelIn(this, event);
  emit mouseMove(this, event->modifiers(), p.x(), p.y());
}

void PaintBox::mouseReleaseEvent(QMouseEvent* event) {
  const QPoint p = PressedPixelIn(this, event);
  emit mouseUp(this, event->button(), event->modifiers(), p.x(), p.y());
}

void PaintBox::mouseDoubleClickEvent(QMouseEvent* event) {
  mousePressEvent(event);
}

}  // namespace picker
