// A box that draws everything itself: opaque, so nothing erases it before a paint. The
// window makes it a native window the first time the palette shows, so that the pointer
// can be confined to it. Points its signals carry are the logical pixels drawn under the
// pointer, also on scaled screens. Its paint signal carries a canvas whose pen is black,
// whatever the palette.
#pragma once

#include <QWidget>

class QMouseEvent;
class QPainter;

namespace picker {

// The logical pixel of `box` that is drawn on the device pixel under the pointer of
// `event`, an event the box took. On a scaled screen a logical pixel covers several
// device pixels, and rounding the pointer's point would hand about half of them to the
// neighbouring pixel.
QPoint PressedPixelIn(const QWidget* box, const QMouseEvent* event);

class PaintBox : public QWidget {
  Q_OBJECT

 public:
  PaintBox(const QString& name, QWidget* parent);

 signals:
  // The box is to be drawn on `canvas` (connect directly: the canvas lives for the call).
  void paint(PaintBox* sender, QPainter& canvas);
  void mouseDown(PaintBox* sender, Qt::MouseButton button, Qt::KeyboardModifiers shift, int x,
                 int y);
  // Every move over the box, with or without a button held.
  void mouseMove(PaintBox* sender, Qt::KeyboardModifiers shift, int x, int y);
  void mouseUp(PaintBox* sender, Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
};

}  // namespace picker
