// A box that draws everything itself: opaque, so nothing erases it before a paint, and
// with a native window of its own, so the pointer can be confined to it. Points handed
// to its handlers are the logical pixels drawn under the pointer, also on scaled screens.
// Its paint handler gets a canvas whose pen is black, whatever the palette.
#pragma once

#include <QWidget>
#include <functional>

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
  using PaintHandler = std::function<void(PaintBox* sender, QPainter& canvas)>;
  using ButtonHandler =
      std::function<void(PaintBox* sender, Qt::MouseButton, Qt::KeyboardModifiers, int x, int y)>;
  using MoveHandler = std::function<void(PaintBox* sender, Qt::KeyboardModifiers, int x, int y)>;

  PaintBox(const QString& name, QWidget* parent);

  void SetOnPaint(PaintHandler handler) { onPaint_ = std::move(handler); }
  void SetOnMouseDown(ButtonHandler handler) { onMouseDown_ = std::move(handler); }
  void SetOnMouseMove(MoveHandler handler) { onMouseMove_ = std::move(handler); }
  void SetOnMouseUp(ButtonHandler handler) { onMouseUp_ = std::move(handler); }
  const MoveHandler& OnMouseMove() const { return onMouseMove_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;

 private:
  PaintHandler onPaint_;
  ButtonHandler onMouseDown_, onMouseUp_;
  MoveHandler onMouseMove_;
};

}  // namespace picker
