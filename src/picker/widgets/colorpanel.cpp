#include "colorpanel.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPalette>

namespace picker {

QColor ToQColor(TColor color) {
  if (color >= 0) return QColor(RedOf(color), GreenOf(color), BlueOf(color));
  const QPalette palette = QApplication::palette();
  switch (color & 0xFF) {
    case clHighlight & 0xFF:
      return palette.color(QPalette::Highlight);
    case clHighlightText & 0xFF:
      return palette.color(QPalette::HighlightedText);
    case clWindowText & 0xFF:
      return palette.color(QPalette::WindowText);
    default:
      return palette.color(QPalette::Button);
  }
}

ColorPanel::ColorPanel(const QString& name, const QString& caption, QWidget* parent)
    : QFrame(parent), caption_(caption), color_(clBtnFace) {
  setObjectName(name);
  setFrameStyle(QFrame::Panel | QFrame::Raised);
  setLineWidth(1);
  setCursor(Qt::PointingHandCursor);
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void ColorPanel::SetColor(TColor color) {
  if (color == color_) return;
  color_ = color;
  update();
}

void ColorPanel::paintEvent(QPaintEvent* event) {
  {
    QPainter painter(this);
    painter.fillRect(rect(), ToQColor(color_));
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(contentsRect(), Qt::AlignCenter, caption_);
  }
  QFrame::paintEvent(event);
}

void ColorPanel::mousePressEvent(QMouseEvent* event) {
  if (onMouseDown_) {
    const QPoint p = event->position().toPoint();
    onMouseDown_(this, event->button(), event->modifiers(), p.x(), p.y());
  }
}

void ColorPanel::mouseReleaseEvent(QMouseEvent* event) {
  if (onMouseUp_) {
    const QPoint p = event->position().toPoint();
    onMouseUp_(this, event->button(), event->modifiers(), p.x(), p.y());
  }
}

// The second press of a double click is a press like any other.
void ColorPanel::mouseDoubleClickEvent(QMouseEvent* event) {
  mousePressEvent(event);
}

}  // namespace picker
