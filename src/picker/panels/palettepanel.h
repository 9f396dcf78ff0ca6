// The 216 web-safe colours: each cell painted in its colour, the current one framed.
// Reaching a cell by mouse or keyboard reports its colour as chosen; the pointer stays on
// the cells while the button is held.
#pragma once

#include <optional>

#include "colour/tcolor.h"
#include "picker/widgets/palettegrid.h"

namespace picker {

class DragWatch;
struct Services;

class PalettePanel : public PaletteGrid {
  Q_OBJECT

 public:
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
  DragWatch* dragWatch_;
  // A left drag is under way, and the last cell it reached.
  bool dragging_ = false;
  std::optional<TColor> passed_;
};

}  // namespace picker
