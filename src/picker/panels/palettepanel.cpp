#include "picker/panels/palettepanel.h"

#include <QMouseEvent>
#include <QPainter>
#include <utility>

#include "picker/dragwatch.h"
#include "picker/panels/windowparts.h"
#include "picker/widgets/desktopcolours.h"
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
    : PaletteGrid("SG", window),
      services_(services),
      dragWatch_(new DragWatch(services.screen, window)) {
  move(kPanelAt);
  setAccessibleName(QStringLiteral("Web palette"));
  connect(this, &PaletteGrid::drawCell, this,
          [](PaletteGrid*, QPainter& canvas, int col, int row, const QRect& rect,
             GridDrawState state) { DrawCell(canvas, col, row, rect, state); });
  connect(this, &PaletteGrid::selectCell, this,
          [this](PaletteGrid*, int col, int row, bool&) {
            if (dragging_) passed_ = CellColour(col, row);
            emit colourChosen(CellColour(col, row), !dragging_);
          });
  // Held on the cells, inside the border, so a drag sweeps the palette without leaving it.
  // A left press starts a drag before the grid selects the pressed cell.
  CellArea()->installEventFilter(this);
  connect(this, &PaletteGrid::mouseDown, this, [this](PaletteGrid*, Qt::MouseButton button) {
    services_.confiner.Confine(CellArea());
    // A drag whose pointer is taken away ends where it last was.
    dragWatch_->Start(button, [this] {
      StopFollowing();
      EndDrag();
    });
  });
  connect(this, &PaletteGrid::mouseUp, this, [this] { EndDrag(); });
}

bool PalettePanel::eventFilter(QObject* watched, QEvent* event) {
  if (watched == CellArea() && event->type() == QEvent::MouseButtonPress &&
      static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
    dragging_ = true;
  }
  return PaletteGrid::eventFilter(watched, event);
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
  MakeBoxConfinable(services_.confiner, CellArea());
}

}  // namespace picker
