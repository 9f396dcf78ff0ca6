// Where the current cell of a grid goes: under a point, and for a navigation key.
#pragma once

#include <algorithm>

namespace picker {

struct GridCell {
  int col = 0;
  int row = 0;
  friend constexpr bool operator==(GridCell, GridCell) = default;
};

// The grid's navigation keys: arrows, Home/End (the row's ends), Ctrl+Home/Ctrl+End (the
// first and the last cell), Page Up/Page Down (the top and the bottom row).
enum class GridMove {
  Left,
  Right,
  Up,
  Down,
  RowStart,
  RowEnd,
  FirstCell,
  LastCell,
  TopRow,
  BottomRow
};

// The cell a move leads to from `from` in a grid of cols x rows; at an edge the cell
// stays where it is.
constexpr GridCell MoveTarget(GridCell from, GridMove move, int cols, int rows) {
  GridCell to = from;
  switch (move) {
    case GridMove::Left:
      to.col = std::max(from.col - 1, 0);
      break;
    case GridMove::Right:
      to.col = std::min(from.col + 1, cols - 1);
      break;
    case GridMove::Up:
      to.row = std::max(from.row - 1, 0);
      break;
    case GridMove::Down:
      to.row = std::min(from.row + 1, rows - 1);
      break;
    case GridMove::RowStart:
      to.col = 0;
      break;
    case GridMove::RowEnd:
      to.col = cols - 1;
      break;
    case GridMove::FirstCell:
      to = {0, 0};
      break;
    case GridMove::LastCell:
      to = {cols - 1, rows - 1};
      break;
    case GridMove::TopRow:
      to.row = 0;
      break;
    case GridMove::BottomRow:
      to.row = rows - 1;
      break;
  }
  return to;
}

// The cell of cellWidth x cellHeight cells that holds the client point (x, y); a point
// outside the cells gives the nearest one, so a drag that leaves the cells stays on them.
constexpr GridCell CellAtPoint(int x, int y, int cellWidth, int cellHeight, int cols, int rows) {
  // Floor division, so that -1 lies in column -1 before clamping.
  const auto cellOf = [](int v, int size, int count) {
    const int index = v >= 0 ? v / size : -1;
    return std::clamp(index, 0, count - 1);
  };
  return {cellOf(x, cellWidth, cols), cellOf(y, cellHeight, rows)};
}

}  // namespace picker
