// The 216 web-safe colours: each cell painted in its colour, the current one framed.
// Reaching a cell by mouse or keyboard reports its colour as chosen; the pointer stays on
// the cells while the button is held.
#pragma once

#include <QObject>
#include <optional>

#include "colour/tcolor.h"

class QWidget;

namespace picker {

class DragWatch;
class PaletteGrid;
struct Services;

class PalettePanel : public QObject {
  Q_OBJECT

 public:
  // The grid ("SG") is a control of `window`.
  PalettePanel(Services& services, QWidget* window);

  // Readies the cells for holding the pointer; the first time the window shows them.
  void MakeConfinable();

 signals:
  // A cell was reached: its colour is to become the current one. `settled` unless a
  // drag across the palette is only passing it.
  void colourChosen(TColor colour, bool settled);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void EndDrag();

  Services& services_;
  PaletteGrid* grid_;
  DragWatch* dragWatch_;
  // A left drag is under way, and the last cell it reached.
  bool dragging_ = false;
  std::optional<TColor> passed_;
};

}  // namespace picker
