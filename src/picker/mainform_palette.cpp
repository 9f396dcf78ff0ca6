// The palette grid of 216 web-safe colours: each cell painted in its colour, the current
// one framed; reaching a cell by mouse or keyboard makes its colour current.
#include <QPainter>

#include "colour/webpalette.h"
#include "picker/mainform.h"
#include "picker/widgets/desktopcolours.h"
#include "picker/widgets/palettegrid.h"

namespace picker {

void TMainForm::FillPalette() {
  for (int c = 0; c < SG->ColCount(); ++c) {
    for (int r = 0; r < SG->RowCount(); ++r) {
      const auto entry = static_cast<std::size_t>(PaletteEntryOfCell(c, r));
      SG->SetCells(c, r, std::string(WebPalette[entry]));
    }
  }
}

void TMainForm::SGDrawCell(PaletteGrid* sender, QPainter& canvas, int aCol, int aRow,
                           const QRect& rect, GridDrawState state) {
  canvas.fillRect(rect, ToQColor(WebColorToColor(sender->Cells(aCol, aRow), 0)));
  if (state.selected || state.focused) {
    // A one-pixel black frame along the inside of the cell.
    canvas.setPen(Qt::black);
    canvas.setBrush(Qt::NoBrush);
    canvas.drawRect(rect.adjusted(0, 0, -1, -1));
  }
}

void TMainForm::SGSelectCell(PaletteGrid* sender, int aCol, int aRow, bool&) {
  UpdateFromColor(WebColorToColor(sender->Cells(aCol, aRow), 0));
  RepaintBoxes();
}

void TMainForm::SGMouseDown(PaletteGrid* sender, Qt::MouseButton, Qt::KeyboardModifiers, int, int) {
  // Held on the cells, inside the border, so a drag sweeps the palette without leaving it.
  services_.confiner.Confine(sender->CellArea());
}

void TMainForm::SGMouseUp(PaletteGrid*, Qt::MouseButton, Qt::KeyboardModifiers, int, int) {
  services_.confiner.Release();
}

}  // namespace picker
