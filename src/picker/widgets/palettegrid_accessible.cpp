#include "picker/widgets/palettegrid_accessible.h"

#include <QAccessibleWidget>
#include <QTimer>
#include <QWindow>
#include <cctype>
#include <map>
#include <optional>
#include <string_view>

#include "colour/spokencolour.h"
#include "picker/widgets/palettegrid.h"
#include "picker/widgets/windowclipping.h"

namespace picker {

namespace {

class PaletteGridAccessible;

// One cell; it has no object of its own, so the table creates, registers and frees it.
class PaletteCellAccessible : public QAccessibleInterface,
                              public QAccessibleTableCellInterface,
                              public QAccessibleActionInterface {
 public:
  PaletteCellAccessible(PaletteGridAccessible* table, int col, int row)
      : table_(table), col_(col), row_(row) {}

  bool isValid() const override;
  QObject* object() const override { return nullptr; }
  QWindow* window() const override;
  QAccessibleInterface* focusChild() const override { return nullptr; }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }
  QAccessibleInterface* parent() const override;
  QAccessibleInterface* child(int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  QString text(QAccessible::Text t) const override;
  void setText(QAccessible::Text, const QString&) override {}
  QRect rect() const override;
  QAccessible::Role role() const override { return QAccessible::Cell; }
  QAccessible::State state() const override;
  void* interface_cast(QAccessible::InterfaceType type) override {
    if (type == QAccessible::TableCellInterface) {
      return static_cast<QAccessibleTableCellInterface*>(this);
    }
    if (type == QAccessible::ActionInterface) return static_cast<QAccessibleActionInterface*>(this);
    return nullptr;
  }

  // Press: the cell becomes current, as a click on it makes it.
  QStringList actionNames() const override { return {pressAction()}; }
  void doAction(const QString& actionName) override;
  QStringList keyBindingsForAction(const QString&) const override { return {}; }

  bool isSelected() const override;
  QList<QAccessibleInterface*> columnHeaderCells() const override { return {}; }
  QList<QAccessibleInterface*> rowHeaderCells() const override { return {}; }
  int columnIndex() const override { return col_; }
  int rowIndex() const override { return row_; }
  int columnExtent() const override { return 1; }
  int rowExtent() const override { return 1; }
  QAccessibleInterface* table() const override;

 private:
  PaletteGrid* Grid() const;
  PaletteGridAccessible* table_;
  int col_, row_;
};

class PaletteGridAccessible : public QAccessibleWidget, public QAccessibleTableInterface {
 public:
  explicit PaletteGridAccessible(PaletteGrid* grid) : QAccessibleWidget(grid, QAccessible::Table) {}
  ~PaletteGridAccessible() override {
    for (const auto& [index, id] : cells_) QAccessible::deleteAccessibleInterface(id);
  }

  PaletteGrid* Grid() const { return static_cast<PaletteGrid*>(widget()); }

  QAccessibleInterface* Cell(int col, int row) const {
    if (col < 0 || col >= PaletteGrid::ColCount() || row < 0 || row >= PaletteGrid::RowCount()) {
      return nullptr;
    }
    const int index = row * PaletteGrid::ColCount() + col;
    const auto found = cells_.find(index);
    if (found != cells_.end()) return QAccessible::accessibleInterface(found->second);
    auto* cell = new PaletteCellAccessible(const_cast<PaletteGridAccessible*>(this), col, row);
    cells_[index] = QAccessible::registerAccessibleInterface(cell);
    return cell;
  }

  void* interface_cast(QAccessible::InterfaceType type) override {
    if (type == QAccessible::TableInterface) return static_cast<QAccessibleTableInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
  }

  QString text(QAccessible::Text t) const override {
    QString text = QAccessibleWidget::text(t);
    if (t == QAccessible::Name && text.isEmpty()) text = QStringLiteral("Web palette");
    return text;
  }

  QAccessible::State state() const override {
    QAccessible::State s = QAccessibleWidget::state();
    if (ClippedByWindow(widget())) s.invisible = s.offscreen = true;
    return s;
  }

  // The cells are the children (the cell area's own widget is not shown).
  int childCount() const override { return PaletteGrid::ColCount() * PaletteGrid::RowCount(); }
  QAccessibleInterface* child(int index) const override {
    if (index < 0 || index >= childCount()) return nullptr;
    return Cell(index % PaletteGrid::ColCount(), index / PaletteGrid::ColCount());
  }
  int indexOfChild(const QAccessibleInterface* child) const override {
    auto* cell = child ? const_cast<QAccessibleInterface*>(child)->tableCellInterface() : nullptr;
    if (!cell || child->parent() != this) return -1;
    return cell->rowIndex() * PaletteGrid::ColCount() + cell->columnIndex();
  }
  QAccessibleInterface* childAt(int x, int y) const override {
    const QPoint p = Grid()->CellArea()->mapFromGlobal(QPoint(x, y));
    if (!Grid()->CellArea()->rect().contains(p)) return nullptr;
    return Cell(p.x() / PaletteGrid::kCellSize, p.y() / PaletteGrid::kCellSize);
  }
  QAccessibleInterface* focusChild() const override {
    return Grid()->hasFocus() ? Cell(Grid()->Col(), Grid()->Row()) : nullptr;
  }

  // QAccessibleTableInterface.
  QAccessibleInterface* caption() const override { return nullptr; }
  QAccessibleInterface* summary() const override { return nullptr; }
  QAccessibleInterface* cellAt(int row, int column) const override { return Cell(column, row); }
  int columnCount() const override { return PaletteGrid::ColCount(); }
  int rowCount() const override { return PaletteGrid::RowCount(); }
  int selectedCellCount() const override { return 1; }
  QList<QAccessibleInterface*> selectedCells() const override {
    return {Cell(Grid()->Col(), Grid()->Row())};
  }
  QString columnDescription(int) const override { return {}; }
  QString rowDescription(int) const override { return {}; }
  int selectedColumnCount() const override { return 0; }
  int selectedRowCount() const override { return 0; }
  QList<int> selectedColumns() const override { return {}; }
  QList<int> selectedRows() const override { return {}; }
  bool isColumnSelected(int) const override { return false; }
  bool isRowSelected(int) const override { return false; }
  bool selectRow(int) override { return false; }
  bool selectColumn(int) override { return false; }
  bool unselectRow(int) override { return false; }
  bool unselectColumn(int) override { return false; }
  void modelChange(QAccessibleTableModelChangeEvent*) override {}

 private:
  mutable std::map<int, QAccessible::Id> cells_;
};

bool PaletteCellAccessible::isValid() const {
  return table_->isValid();
}
PaletteGrid* PaletteCellAccessible::Grid() const {
  return table_->Grid();
}
QWindow* PaletteCellAccessible::window() const {
  return table_->window();
}
QAccessibleInterface* PaletteCellAccessible::parent() const {
  return table_;
}
QAccessibleInterface* PaletteCellAccessible::table() const {
  return table_;
}
void PaletteCellAccessible::doAction(const QString& actionName) {
  if (actionName != pressAction()) return;
  // Queued, like a click: the colour's change runs outside the request.
  QTimer::singleShot(0, Grid(),
                     [grid = Grid(), col = col_, row = row_] { grid->ChooseCell(col, row); });
}

QString PaletteCellAccessible::text(QAccessible::Text t) const {
  if (t == QAccessible::Name) {
    const std::string_view cell = Grid()->Cells(col_, row_);
    return QString::fromLatin1(cell.data(), static_cast<qsizetype>(cell.size()));
  }
  if (t != QAccessible::Description) return {};
  // The colour's name and the cell's place, counted from 1.
  const TColor colour = PaletteGrid::CellColour(col_, row_);
  return QString::fromStdString(
             SpokenColourName({RedOf(colour), GreenOf(colour), BlueOf(colour)})) +
         QStringLiteral(", column %1, row %2").arg(col_ + 1).arg(row_ + 1);
}
QRect PaletteCellAccessible::rect() const {
  const QPoint topLeft = Grid()->CellArea()->mapToGlobal(
      QPoint(col_ * PaletteGrid::kCellSize, row_ * PaletteGrid::kCellSize));
  return QRect(topLeft, QSize(PaletteGrid::kCellSize, PaletteGrid::kCellSize));
}
bool PaletteCellAccessible::isSelected() const {
  return Grid()->Col() == col_ && Grid()->Row() == row_;
}
QAccessible::State PaletteCellAccessible::state() const {
  QAccessible::State s;
  s.selectable = true;
  s.focusable = true;
  s.selected = isSelected();
  s.focused = s.selected && Grid()->hasFocus();
  if (!Grid()->isVisible() || ClippedByWindow(Grid())) s.invisible = s.offscreen = true;
  // Only the current cell is told as showing: a screen reader that reads the whole row
  // of a table on a move to another row (Orca does, by default) then reads this one
  // cell; 36 colours at each Up or Down say nothing.
  if (!s.selected) s.offscreen = true;
  return s;
}

}  // namespace

QAccessibleInterface* PaletteGridAccessibleFactory(const QString&, QObject* object) {
  if (auto* grid = qobject_cast<PaletteGrid*>(object)) return new PaletteGridAccessible(grid);
  return nullptr;
}

void AnnounceCurrentCell(PaletteGrid* grid, int previousCol, int previousRow) {
  if (!QAccessible::isActive()) return;
  auto* table = dynamic_cast<PaletteGridAccessible*>(QAccessible::queryAccessibleInterface(grid));
  if (!table) return;
  QAccessibleInterface* cell = table->Cell(grid->Col(), grid->Row());
  // The previous cell stops showing, the new one starts.
  if (QAccessibleInterface* previous = table->Cell(previousCol, previousRow)) {
    QAccessibleEvent hide(previous, QAccessible::ObjectHide);
    QAccessible::updateAccessibility(&hide);
  }
  QAccessibleEvent show(cell, QAccessible::ObjectShow);
  QAccessible::updateAccessibility(&show);
  QAccessibleEvent selection(cell, QAccessible::Selection);
  QAccessible::updateAccessibility(&selection);
  if (grid->hasFocus()) {
    QAccessibleEvent focus(cell, QAccessible::Focus);
    QAccessible::updateAccessibility(&focus);
  }
}

}  // namespace picker
