#include "colorpanel.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPalette>

#include "colour/colortexts.h"
#include "picker/widgets/colorpanel_accessible.h"

namespace picker {

namespace {

TColor FromQColor(const QColor& c) {
  return RgbColor(c.red(), c.green(), c.blue());
}

}  // namespace

SystemColors DesktopSystemColors() {
  const QPalette p = QGuiApplication::palette();
  using R = QPalette::ColorRole;
  constexpr R kRoles[kSystemColorCount] = {
      R::Button,           // scroll bar
      R::Window,           // desktop
      R::Highlight,        // active caption
      R::Mid,              // inactive caption
      R::Window,           // menu
      R::Base,             // window
      R::Shadow,           // window frame
      R::WindowText,       // menu text
      R::WindowText,       // window text
      R::HighlightedText,  // caption text
      R::Button,           // active border
      R::Button,           // inactive border
      R::Dark,             // application workspace
      R::Highlight,        // highlight
      R::HighlightedText,  // highlighted text
      R::Button,           // button face
      R::Dark,             // button shadow
      R::PlaceholderText,  // grey text
      R::ButtonText,       // button text
      R::WindowText,       // inactive caption text
      R::Light,            // button highlight
      R::Shadow,           // 3D dark shadow
      R::Midlight,         // 3D light
      R::ToolTipText,      // tooltip text
      R::ToolTipBase,      // tooltip background
      R::Window,           // (unused index)
      R::Link,             // hot-tracked item
      R::Highlight,        // active caption gradient
      R::Mid,              // inactive caption gradient
      R::Highlight,        // menu highlight
      R::Window,           // menu bar
  };
  SystemColors colors{};
  for (int i = 0; i < kSystemColorCount; ++i) colors[i] = FromQColor(p.color(kRoles[i]));
  return colors;
}

QColor ToQColor(TColor color) {
  // Only a reference needs the desktop's colours; cells and swatch are plain RGB.
  const TColor rgb = color >= 0 ? color : ColorToRGB(color, DesktopSystemColors());
  return QColor(RedOf(rgb), GreenOf(rgb), BlueOf(rgb));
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
  AnnounceColorChange(this);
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

void ColorPanel::mouseMoveEvent(QMouseEvent* event) {
  if (onMouseMove_) onMouseMove_(this, event->modifiers());
}

// The second press of a double click is a press like any other.
void ColorPanel::mouseDoubleClickEvent(QMouseEvent* event) {
  mousePressEvent(event);
}

}  // namespace picker
