#include "picker/widgets/colourswatch.h"

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QPalette>
#include <cmath>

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
  // A drag repaints the swatch at every frame: the frame, drawn by the style, is the
  // larger part of that paint and never changes with the colour.
  update(FrameHidesFill() ? contentsRect() : rect());
  AnnounceColourChange(this);
}

void ColourSwatch::paintEvent(QPaintEvent* event) {
  {
    QPainter painter(this);
    painter.fillRect(rect(), ToQColor(colour_));
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(contentsRect(), Qt::AlignCenter, caption_);
  }
  if (!contentsRect().contains(event->rect())) QFrame::paintEvent(event);
}

bool ColourSwatch::FrameHidesFill() {
  const qreal scale = devicePixelRatioF();
  if (frameCheck_ && frameCheck_->scale == scale) return frameCheck_->hidesFill;
  // At a fractional scale the contents' edge falls inside a device pixel, which the
  // frame and the fill share.
  if (scale != std::floor(scale)) return false;
  const auto framedOver = [this, scale](QColor fill) {
    QImage image(size() * scale, QImage::Format_RGB32);
    image.setDevicePixelRatio(scale);
    image.fill(fill);
    {
      QPainter painter(&image);
      drawFrame(&painter);
    }
    return image;
  };
  const QImage overBlack = framedOver(Qt::black);
  const QImage overWhite = framedOver(Qt::white);
  const QRect inside(contentsRect().topLeft() * scale, contentsRect().size() * scale);
  bool hides = true;
  for (int y = 0; y < overBlack.height() && hides; ++y) {
    for (int x = 0; x < overBlack.width() && hides; ++x) {
      if (!inside.contains(x, y) && overBlack.pixel(x, y) != overWhite.pixel(x, y)) hides = false;
    }
  }
  frameCheck_ = FrameCheck{scale, hides};
  return hides;
}

void ColourSwatch::changeEvent(QEvent* event) {
  // Another style draws another frame.
  if (event->type() == QEvent::StyleChange) frameCheck_.reset();
  QFrame::changeEvent(event);
}

void ColourSwatch::mousePressEvent(QMouseEvent* event) {
  emit mouseDown(event->button(), event->modifiers(), event->position().toPoint());
}

void ColourSwatch::mouseReleaseEvent(QMouseEvent* event) {
  emit mouseUp(event->button(), event->modifiers(), event->position().toPoint());
}

void ColourSwatch::mouseMoveEvent(QMouseEvent* event) {
  emit mouseMove(event->modifiers(), event->globalPosition());
}

// The second press of a double click is a press like any other.
void ColourSwatch::mouseDoubleClickEvent(QMouseEvent* event) {
  mousePressEvent(event);
}

}  // namespace picker
