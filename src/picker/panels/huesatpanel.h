// The hue-saturation field and the value bar, side by side in one sunken strip: drawn from
// the picker state's markers, and a press and drag in either reports new marker positions.
// The pointer stays inside the pressed box while the button is held.
#pragma once

#include <QFrame>
#include <QImage>
#include <memory>

#include "picker/core/huesat.h"
#include "picker/core/pickerstate.h"

class QPainter;

namespace picker {

class DragWatch;
class PaintBox;
struct Services;

class HueSatPanel : public QFrame {
  Q_OBJECT

 public:
  HueSatPanel(const PickerState& state, Services& services, QWidget* window);
  ~HueSatPanel() override;

  // Shows the state's markers: draws again what they changed (a moved marker's old and
  // new places; the whole bar when the field's marker changed its colours) and tells
  // assistive technology of each box whose marker moved.
  void Show(const PickerState& state);
  // Readies the field and the bar for holding the pointer; the first time the window
  // shows them.
  void MakeConfinable();

  // What a screen reader hears of a box's marker.
  QString MarkerDescription(const PaintBox* box) const;

 signals:
  // A drag moved the markers to these positions (the state's units: hue / 2 across,
  // 100 - saturation down, 100 - value down).
  void markersMoved(double hueX, double satY, double valY);
  // The drag is over: released, or its pointer lost.
  void dragEnded();

 private:
  // What a box shows, as last drawn or asked to be drawn.
  struct Shown {
    double hueX, satY, valY;
  };

  void PaintField(QPainter& canvas);
  void PaintBar(QPainter& canvas);
  void Press(PaintBox* box, Qt::MouseButton button, int x, int y);
  void Move(PaintBox* box, int x, int y);
  void Release();

  const PickerState& state_;
  Services& services_;
  DragWatch* dragWatch_;
  PaintBox* field_;
  PaintBox* bar_;
  QFrame* fieldFrame_;
  QFrame* barFrame_;
  // A drag in the field or the bar is under way: from a press there to the release.
  bool dragging_ = false;
  // The field's image, made at its first paint, in the screen's pixel format: painting
  // it is then a plain copy at every move of a drag.
  std::unique_ptr<Bgr24Image> fieldImage_;
  QImage fieldScreenImage_;
  // The bar's strip, filled in the screen's format: drawn from 24-bit pixels, the
  // toolkit would blend it row by row on worker threads at every paint.
  QImage barImage_;
  // The hue and saturation the bar's strip was filled for.
  double barHueX_ = -1;
  double barSatY_ = -1;
  // The markers as last shown.
  Shown shown_;
};

}  // namespace picker
