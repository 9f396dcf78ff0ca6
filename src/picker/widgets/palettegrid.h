// The palette's grid: the web palette's columns and rows of owner-drawn cells of 6 x 6
// pixels inside a sunken border, each showing its entry of the web palette, with a current cell
// that the mouse and the navigation keys move. Nothing in it scrolls, moves, resizes or edits. The
// cells lie on a child widget of their own, which the window makes a native window the first time
// the palette shows, so that the pointer can be confined to the cells and not to the border.
#pragma once

#include <QFrame>
#include <QRegion>
#include <string_view>

#include "colour/webpalette.h"
#include "picker/core/gridnavigation.h"

class QPainter;

namespace picker {

class FrameDraw;
class PaletteGrid;

// How a cell is to be drawn: `selected` for the current cell, `focused` for the current
// cell while the grid has the keyboard focus.
struct GridDrawState {
  bool selected = false;
  bool focused = false;
};

class PaletteGrid : public QFrame {
  Q_OBJECT

 public:
  static constexpr int ColCount() { return kPaletteColumns; }
  static constexpr int RowCount() { return kPaletteRows; }
  static constexpr int kCellSize = 6;
  static constexpr int kBorderWidth = 2;

  PaletteGrid(const QString& name, QWidget* parent);

  // The web palette's text ("#rrggbb") of a cell; throws picker::Exception outside the
  // grid.
  std::string_view Cells(int col, int row) const;
  // The colour of a cell, from the web palette; throws outside the grid.
  static TColor CellColour(int col, int row);

  // The current cell.
  int Col() const { return current_.col; }
  int Row() const { return current_.row; }

  // Gives the grid the focus and offers (col, row) as a press on it would, without the
  // mouse (assistive technology's press on a cell).
  void ChooseCell(int col, int row);

  // Stops following a left drag, keeping the current cell (the drag lost the pointer).
  void StopFollowing() { selecting_ = false; }

  // The client area inside the border: exactly the cells, on a native window.
  QWidget* CellArea() const { return cellArea_; }

 signals:
  // Draws cell (col, row) into `rect`, in the cells' coordinates (connect directly: the
  // canvas lives for the call). Unconnected, the cells show the base colour.
  void drawCell(PaletteGrid* sender, QPainter& canvas, int col, int row, const QRect& rect,
                GridDrawState state);
  // Emitted before (col, row) becomes current; clearing `canSelect` keeps the current cell.
  void selectCell(PaletteGrid* sender, int col, int row, bool& canSelect);
  // A press or release, in the cells' coordinates, after the grid's own handling of it.
  void mouseDown(PaletteGrid* sender, Qt::MouseButton button, Qt::KeyboardModifiers shift, int x,
                 int y);
  void mouseUp(PaletteGrid* sender, Qt::MouseButton button, Qt::KeyboardModifiers shift, int x,
               int y);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  friend class GridCellArea;

  // The web palette's entry of a cell; throws picker::Exception outside the grid.
  static std::size_t IndexOf(int col, int row);
  QRect CellRect(GridCell cell) const;
  // Repaints a cell, at most once a frame.
  void RepaintCell(GridCell cell);
  // Offers `cell` to the select handler and, unless refused, makes it current.
  void SelectCell(GridCell cell);
  void PaintCells(QPainter& canvas, const QRect& area);
  void Press(QMouseEvent* event, bool secondOfDoubleClick);
  void Move(QMouseEvent* event);
  void Release(QMouseEvent* event);

  QWidget* cellArea_;
  FrameDraw* paint_;
  QRegion unpainted_;
  GridCell current_;
  bool selecting_ = false;  // a left press is being followed
  GridCell lastReached_;
};

}  // namespace picker
