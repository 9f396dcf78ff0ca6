#include "picker/widgets/palettegrid.h"

#include <QKeyEvent>
#include <QMetaMethod>
#include <QMouseEvent>
#include <QPainter>
#include <optional>

#include "base/errors.h"
#include "picker/widgets/framedraw.h"
#include "picker/widgets/keys.h"
#include "picker/widgets/paintbox.h"
#include "picker/widgets/palettegrid_accessible.h"

namespace picker {

// The grid's client area. It draws the cells and takes the mouse, handing both to the grid.
class GridCellArea : public QWidget {
 public:
  explicit GridCellArea(PaletteGrid* grid) : QWidget(grid), grid_(grid) {
    setObjectName(grid->objectName() + "Cells");
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::NoFocus);
    // Every move reaches the grid, with or without a button held; the grid follows only
    // a left drag.
    setMouseTracking(true);
  }

 protected:
  void paintEvent(QPaintEvent* event) override {
    QPainter canvas(this);
    canvas.setRenderHint(QPainter::SmoothPixmapTransform, false);
    grid_->PaintCells(canvas, event->rect());
  }
  void mousePressEvent(QMouseEvent* event) override { grid_->Press(event, false); }
  void mouseDoubleClickEvent(QMouseEvent* event) override { grid_->Press(event, true); }
  void mouseMoveEvent(QMouseEvent* event) override { grid_->Move(event); }
  void mouseReleaseEvent(QMouseEvent* event) override { grid_->Release(event); }

 private:
  PaletteGrid* grid_;
};

namespace {

std::optional<GridMove> MoveOfKey(int key, Qt::KeyboardModifiers modifiers) {
  const bool ctrl = modifiers & Qt::ControlModifier;
  if (const std::optional<ArrowKey> arrow = ArrowOfKey(key)) {
    if (ctrl) return std::nullopt;
    switch (*arrow) {
      case ArrowKey::kLeft:
        return GridMove::Left;
      case ArrowKey::kRight:
        return GridMove::Right;
      case ArrowKey::kUp:
        return GridMove::Up;
      case ArrowKey::kDown:
        return GridMove::Down;
    }
  }
  switch (key) {
    case Qt::Key_Home:
      return ctrl ? GridMove::FirstCell : GridMove::RowStart;
    case Qt::Key_End:
      return ctrl ? GridMove::LastCell : GridMove::RowEnd;
    case Qt::Key_PageUp:
      return GridMove::TopRow;
    case Qt::Key_PageDown:
      return GridMove::BottomRow;
    default:
      return std::nullopt;
  }
}

}  // namespace

PaletteGrid::PaletteGrid(const QString& name, QWidget* parent) : QFrame(parent) {
  setObjectName(name);
  setFrameStyle(QFrame::Panel | QFrame::Sunken);
  setLineWidth(kBorderWidth);
  setFixedSize(ColCount() * kCellSize + 2 * kBorderWidth,
               RowCount() * kCellSize + 2 * kBorderWidth);
  // Not in the tab order: only a click gives it the focus.
  setFocusPolicy(Qt::ClickFocus);
  setCursor(Qt::PointingHandCursor);
  cellArea_ = new GridCellArea(this);
  cellArea_->setGeometry(contentsRect());
  // A drag across the cells moves the frame often: painted at the pace of the screen.
  paint_ = new FrameDraw(
      [this] {
        cellArea_->update(unpainted_);
        unpainted_ = QRegion();
      },
      this);
}

std::size_t PaletteGrid::IndexOf(int col, int row) {
  if (col < 0 || col >= ColCount() || row < 0 || row >= RowCount()) {
    throw Exception("Grid index out of range");
  }
  return static_cast<std::size_t>(PaletteEntryOfCell(col, row));
}

std::string_view PaletteGrid::Cells(int col, int row) const {
  return WebPalette[IndexOf(col, row)];
}

TColor PaletteGrid::CellColour(int col, int row) {
  return WebPaletteColour(static_cast<int>(IndexOf(col, row)));
}

void PaletteGrid::RepaintCell(GridCell cell) {
  unpainted_ += CellRect(cell);
  paint_->Changed();
}

QRect PaletteGrid::CellRect(GridCell cell) const {
  return QRect(cell.col * kCellSize, cell.row * kCellSize, kCellSize, kCellSize);
}

void PaletteGrid::SelectCell(GridCell cell) {
  bool canSelect = true;
  emit selectCell(this, cell.col, cell.row, canSelect);
  if (!canSelect || cell == current_) return;
  // The frame moves when the grid next paints, the old cell and the new one together: a
  // click shows its frame at once rather than a frame later.
  unpainted_ += CellRect(current_);
  const GridCell previous = current_;
  current_ = cell;
  RepaintCell(current_);
  AnnounceCurrentCell(this, previous.col, previous.row);
}

void PaletteGrid::ChooseCell(int col, int row) {
  IndexOf(col, row);  // throws outside the grid
  setFocus(Qt::OtherFocusReason);
  SelectCell({col, row});
}

void PaletteGrid::PaintCells(QPainter& canvas, const QRect& area) {
  const bool drawn = isSignalConnected(QMetaMethod::fromSignal(&PaletteGrid::drawCell));
  for (int row = 0; row < RowCount(); ++row) {
    for (int col = 0; col < ColCount(); ++col) {
      const QRect rect = CellRect({col, row});
      if (!rect.intersects(area)) continue;
      const bool current = current_ == GridCell{col, row};
      const GridDrawState state{current, current && hasFocus()};
      if (drawn) {
        canvas.save();
        emit drawCell(this, canvas, col, row, rect, state);
        canvas.restore();
      } else {
        canvas.fillRect(rect, palette().color(QPalette::Base));
      }
    }
  }
}

void PaletteGrid::Press(QMouseEvent* event, bool secondOfDoubleClick) {
  const QPoint p = PressedPixelIn(cellArea_, event);
  // A press on a device pixel drawn for the border is the border's.
  if (!cellArea_->rect().contains(p)) {
    event->ignore();
    return;
  }
  setFocus(Qt::MouseFocusReason);
  // Only a single left press selects, even the current cell; the grid then follows the
  // mouse until the left button is released.
  if (event->button() == Qt::LeftButton && !secondOfDoubleClick) {
    selecting_ = true;
    lastReached_ = CellAtPoint(p.x(), p.y(), kCellSize, kCellSize, ColCount(), RowCount());
    SelectCell(lastReached_);
  }
  emit mouseDown(this, event->button(), event->modifiers(), p.x(), p.y());
}

void PaletteGrid::Move(QMouseEvent* event) {
  if (!selecting_ || !(event->buttons() & Qt::LeftButton)) return;
  const QPoint p = PressedPixelIn(cellArea_, event);
  const GridCell cell = CellAtPoint(p.x(), p.y(), kCellSize, kCellSize, ColCount(), RowCount());
  if (cell == lastReached_) return;
  // Counted as reached even if the handler refuses it: one offer per cell entered.
  lastReached_ = cell;
  SelectCell(cell);
}

void PaletteGrid::Release(QMouseEvent* event) {
  const QPoint p = PressedPixelIn(cellArea_, event);
  if (selecting_ && event->button() == Qt::LeftButton) {
    // The release point counts as a last move.
    const GridCell cell = CellAtPoint(p.x(), p.y(), kCellSize, kCellSize, ColCount(), RowCount());
    selecting_ = false;
    if (cell != lastReached_) {
      lastReached_ = cell;
      SelectCell(cell);
    }
    // The drag's last frame is painted at once.
    paint_->Settled();
  }
  emit mouseUp(this, event->button(), event->modifiers(), p.x(), p.y());
}

void PaletteGrid::keyPressEvent(QKeyEvent* event) {
  const std::optional<GridMove> move = MoveOfKey(event->key(), event->modifiers());
  if (!move) {
    QFrame::keyPressEvent(event);
    return;
  }
  const GridCell target = MoveTarget(current_, *move, ColCount(), RowCount());
  if (target != current_) SelectCell(target);
}

void PaletteGrid::focusInEvent(QFocusEvent* event) {
  QFrame::focusInEvent(event);
  cellArea_->update(CellRect(current_));
}

void PaletteGrid::focusOutEvent(QFocusEvent* event) {
  QFrame::focusOutEvent(event);
  cellArea_->update(CellRect(current_));
}

}  // namespace picker
