// The 216 web-safe colours: each cell painted in its colour, the current one framed.
// Reaching a cell by mouse or keyboard reports its colour as chosen; the pointer stays on
// the cells while the button is held.
#pragma once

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
  // A cell was reached: its colour is to become the current one.
  void colourChosen(TColor colour);

 private:
  Services& services_;
  DragWatch* dragWatch_;
};

}  // namespace picker
