#include "paintbox.h"

#include <QMouseEvent>
#include <QPainter>

#include "platform/confinable.h"

namespace picker {

PaintBox::PaintBox(const QString& name, QWidget* parent) : QWidget(parent) {
  setObjectName(name);
  setAttribute(Qt::WA_OpaquePaintEvent);
  setAttribute(Qt::WA_NoSystemBackground);
  MakeConfinable(this);
  setCursor(Qt::PointingHandCursor);
  // The move handler hears every move, with or without a button held, as the platform's
  // mouse-move event does; the handlers act only during a drag.
  setMouseTracking(true);
}

void PaintBox::paintEvent(QPaintEvent*) {
  if (!onPaint_) return;
  QPainter canvas(this);
  // A fresh canvas draws with a solid black pen one pixel wide, whatever the palette:
  // QPainter would take the palette's text colour, white under a dark scheme.
  canvas.setPen(QPen(Qt::black, 1));
  onPaint_(this, canvas);
}

void PaintBox::mousePressEvent(QMouseEvent* event) {
  const QPoint p = event->position().toPoint();
  if (onMouseDown_) onMouseDown_(this, event->button(), event->modifiers(), p.x(), p.y());
}

void PaintBox::mouseMoveEvent(QMouseEvent* event) {
  const QPoint p = event->position().toPoint();
  if (onMouseMove_) onMouseMove_(this, event->modifiers(), p.x(), p.y());
}

void PaintBox::mouseReleaseEvent(QMouseEvent* event) {
  const QPoint p = event->position().toPoint();
  if (onMouseUp_) onMouseUp_(this, event->button(), event->modifiers(), p.x(), p.y());
}

void PaintBox::mouseDoubleClickEvent(QMouseEvent* event) {
  mousePressEvent(event);
}

}  // namespace picker
