#include "colorpanel.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPalette>

#include "picker/widgets/colorpanel_accessible.h"
#include "picker/widgets/desktopcolours.h"

namespace picker {

ColorPanel::ColorPanel(const QString& name, const QString& caption,
                       std::function<TColor()> colour, QWidget* parent)
    : QFrame(parent), caption_(caption), colour_(std::move(colour)) {
  setObjectName(name);
  setFrameStyle(QFrame::Panel | QFrame::Raised);
  setLineWidth(1);
  setCursor(Qt::PointingHandCursor);
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void ColorPanel::ColourChanged() {
  update();
  AnnounceColorChange(this);
}

void ColorPanel::paintEvent(QPaintEvent* event) {
  {
    QPainter painter(this);
    painter.fillRect(rect(), ToQColor(Color()));
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(contentsRect(), Qt::AlignCenter, caption_);
  }
  QFrame::paintEvent(event);
}

void ColorPanel::mousePressEvent(QMouseEvent* event) {
  const QPoint p = event->position().toPoint();
  emit mouseDown(this, event->button(), event->modifiers(), p.x(), p.y());
}

void ColorPanel::mouseReleaseEvent(QMouseEvent* event) {
  const QPoint p = event->position().toPoint();
  emit mouseUp(this, event->button(), event->modifiers(), p.x(), p.y());
}

void ColorPanel::mouseMoveEvent(QMouseEvent* event) {
  const QPoint p = event->position().toPoint();
  emit mouseMove(this, event->modifiers(), p.x(), p.y());
}

// The second press of a double click is a press like any other.
void ColorPanel::mouseDoubleClickEvent(QMouseEvent* event) {
  mousePressEvent(event);
}

}  // namespace picker
