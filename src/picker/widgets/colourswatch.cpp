#include "picker/widgets/colourswatch.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPalette>

#include "picker/widgets/colourswatch_accessible.h"
#include "picker/widgets/desktopcolours.h"

namespace picker {

ColourSwatch::ColourSwatch(const QString& name, const QString& caption, QWidget* parent)
    : QFrame(parent), caption_(caption) {
  setObjectName(name);
  setFrameStyle(QFrame::Panel | QFrame::Raised);
  setLineWidth(1);
  setCursor(Qt::PointingHandCursor);
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void ColourSwatch::Show(TColor colour) {
  if (colour == colour_) return;
  colour_ = colour;
  update();
  AnnounceColourChange(this);
}

void ColourSwatch::paintEvent(QPaintEvent* event) {
  {
    QPainter painter(this);
    painter.fillRect(rect(), ToQColor(colour_));
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(contentsRect(), Qt::AlignCenter, caption_);
  }
  QFrame::paintEvent(event);
}

void ColourSwatch::mousePressEvent(QMouseEvent* event) {
  emit mouseDown(event->button(), event->modifiers(), event->position().toPoint());
}

void ColourSwatch::mouseReleaseEvent(QMouseEvent* event) {
  emit mouseUp(event->button(), event->modifiers(), event->position().toPoint());
}

void ColourSwatch::mouseMoveEvent(QMouseEvent* event) {
  emit mouseMove(event->modifiers(), event->position().toPoint());
}

// The second press of a double click is a press like any other.
void ColourSwatch::mouseDoubleClickEvent(QMouseEvent* event) {
  mousePressEvent(event);
}

}  // namespace picker
