#include "picker/panels/palettepanel.h"

#include <QMouseEvent>
#include <QPainter>
#include <utility>

#include "picker/dragwatch.h"
#include "picker/widgets/confinablebox.h"
#include "picker/widgets/desktopcolours.h"
#include "picker/widgets/palettegrid.h"
#include "picker/widgets/windowclipping.h"
#include "platform/services.h"

namespace picker {

namespace {

// The grid's place in the window, below the hue-saturation strip.
constexpr QPoint kPanelAt(0, 218);

void DrawCell(QPainter& canvas, int col, int row, const QRect& rect, GridDrawState state) {
  canvas.fillRect(rect, ToQColor(PaletteGrid::CellColour(col, row)));
  if (state.selected || state.focused) {
    // A one-pixel black frame along the inside of the cell.
    canvas.setPen(Qt::black);
    canvas.setBrush(Qt::NoBrush);
    canvas.drawRect(rect.adjusted(0, 0, -1, -1));
  }
}

}  // namespace

PalettePanel::PalettePanel(Services& services, QWidget* window)
    : QObject(window),
      services_(services),
      grid_(new PaletteGrid("SG", window)),
      dragWatch_(new DragWatch(services.screen, window)) {
  grid_->move(kPanelAt);
  grid_->setAccessibleName(QStringLiteral("Web palette"));
  WatchClipping(window, {grid_});
  connect(grid_, &PaletteGrid::drawCell, this,
          [](PaletteGrid*, QPainter& canvas, int col, int row, const QRect& rect,
             GridDrawState state) { DrawCell(canvas, col, row, rect, state); });
  connect(grid_, &PaletteGrid::selectCell, this, [this](PaletteGrid*, int col, int row, bool&) {
    if (dragging_) passed_ = PaletteGrid::CellColour(col, row);
    emit colourChosen(PaletteGrid::CellColour(col, row), !dragging_);
  });
  // Held on the cells, inside the border, so a drag sweeps the palette without leaving it.
  // A left press starts a drag before the grid selects the pressed cell.
  grid_->CellArea()->installEventFilter(this);
  connect(grid_, &PaletteGrid::mouseDown, this, [this](PaletteGrid*, Qt::MouseButton button) {
    services_.confiner.Confine(grid_->CellArea());
    // A drag whose pointer is taken away ends where it last was.
    dragWatch_->Start(button, [this] {
      grid_->StopFollowing();
      EndDrag();
    });
  });
  connect(grid_, &PaletteGrid::mouseUp, this, [this] { EndDrag(); });
}

bool PalettePanel::eventFilter(QObject* watched, QEvent* event) {
  if (watched == grid_->CellArea() && event->type() == QEvent::MouseButtonPress &&
      static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
    dragging_ = true;
  }
  return QObject::eventFilter(watched, event);
}

void PalettePanel::EndDrag() {
  dragWatch_->Stop();
  services_.confiner.Release();
  dragging_ = false;
  // The last cell the drag reached is the one chosen.
  if (const std::optional<TColor> chosen = std::exchange(passed_, std::nullopt)) {
    emit colourChosen(*chosen, true);
  }
}

void PalettePanel::MakeConfinable() {
  MakeBoxConfinable(services_.confiner, grid_->CellArea());
}

}  // namespace picker
