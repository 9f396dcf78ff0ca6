// The palette's grid on its own: which events it raises, when and with what.
#include "picker/widgets/palettegrid.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <map>

#include "base/errors.h"
#include "picker/core/gridnavigation.h"

namespace picker {
namespace {

TEST(GridNavigationTest, MovesStopAtTheEdges) {
  struct Case {
    const char* name;
    GridCell from;
    GridMove move;
    GridCell to;
  } cases[] = {
      {"left", {8, 3}, GridMove::Left, {7, 3}},
      {"left at the first column", {0, 3}, GridMove::Left, {0, 3}},
      {"right", {8, 3}, GridMove::Right, {9, 3}},
      {"right at the last column", {35, 3}, GridMove::Right, {35, 3}},
      {"up", {8, 3}, GridMove::Up, {8, 2}},
      {"up on the top row", {8, 0}, GridMove::Up, {8, 0}},
      {"down", {8, 3}, GridMove::Down, {8, 4}},
      {"down on the bottom row", {8, 5}, GridMove::Down, {8, 5}},
      {"row start", {8, 3}, GridMove::RowStart, {0, 3}},
      {"row end", {8, 3}, GridMove::RowEnd, {35, 3}},
      {"first cell", {8, 3}, GridMove::FirstCell, {0, 0}},
      {"last cell", {8, 3}, GridMove::LastCell, {35, 5}},
      {"top row", {8, 3}, GridMove::TopRow, {8, 0}},
      {"bottom row", {8, 3}, GridMove::BottomRow, {8, 5}},
  };
  for (const Case& c : cases) {
    const GridCell to = MoveTarget(c.from, c.move, 36, 6);
    EXPECT_EQ(to, c.to) << c.name << ": got " << to.col << "," << to.row;
  }
}

TEST(GridNavigationTest, PointsOutsideTheCellsGiveTheNearestCell) {
  struct Case {
    int x, y;
    GridCell cell;
  } cases[] = {{0, 0, {0, 0}},     {5, 5, {0, 0}},     {6, 5, {1, 0}},
               {215, 35, {35, 5}}, {-1, -1, {0, 0}},   {-40, 20, {0, 3}},
               {216, 36, {35, 5}}, {900, -7, {35, 0}}, {100, 400, {16, 5}}};
  for (const Case& c : cases) {
    const GridCell cell = CellAtPoint(c.x, c.y, 6, 6, 36, 6);
    EXPECT_EQ(cell, c.cell) << c.x << "," << c.y << ": got " << cell.col << "," << cell.row;
  }
}

// A grid in a window of its own, recording every event it raises in order.
class PaletteGridTest : public ::testing::Test {
 protected:
  void SetUp() override {
    window.resize(240, 60);
    grid = new PaletteGrid("SG", &window);
    grid->move(10, 10);
    other = new QWidget(&window);
    other->setFocusPolicy(Qt::StrongFocus);
    other->setGeometry(0, 55, 10, 5);
    QObject::connect(
        grid, &PaletteGrid::selectCell, grid,
        [this](PaletteGrid* sender, int col, int row, bool& canSelect) {
          EXPECT_EQ(sender, grid);
          EXPECT_TRUE(canSelect);
          // The event comes before the current cell moves.
          events.push_back("select " + Cell(col, row) + " from " + Cell(grid->Col(), grid->Row()));
          canSelect = !refuse;
        });
    QObject::connect(grid, &PaletteGrid::mouseDown, grid,
                     [this](PaletteGrid*, Qt::MouseButton b, Qt::KeyboardModifiers, int x, int y) {
                       events.push_back(Button("down", b, x, y));
                     });
    QObject::connect(grid, &PaletteGrid::mouseUp, grid,
                     [this](PaletteGrid*, Qt::MouseButton b, Qt::KeyboardModifiers, int x, int y) {
                       events.push_back(Button("up", b, x, y));
                     });
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    other->setFocus();
  }

  static std::string Cell(int col, int row) {
    return std::to_string(col) + "," + std::to_string(row);
  }
  static std::string Button(const char* what, Qt::MouseButton b, int x, int y) {
    const char* name = b == Qt::LeftButton ? "left" : b == Qt::RightButton ? "right" : "other";
    return std::string(what) + " " + name + " " + Cell(x, y);
  }
  QWidget* Cells() const { return grid->CellArea(); }
  std::vector<std::string> Take() { return std::exchange(events, {}); }

  QWidget window;
  PaletteGrid* grid = nullptr;
  QWidget* other = nullptr;
  bool refuse = false;
  std::vector<std::string> events;
};

using Events = std::vector<std::string>;

TEST_F(PaletteGridTest, StartsOnTheFirstCellWithoutAnEvent) {
  EXPECT_EQ(grid->Col(), 0);
  EXPECT_EQ(grid->Row(), 0);
  EXPECT_EQ(grid->size(), QSize(220, 40));
  EXPECT_TRUE(events.empty());
  // Each cell reads as its web palette entry, and only the cells do.
  EXPECT_EQ(grid->Cells(0, 0), "#000000");
  EXPECT_EQ(grid->Cells(35, 5), "#ffffff");
  EXPECT_EQ(grid->Cells(7, 2), "#333366");
  EXPECT_EQ(PaletteGrid::CellColour(7, 2), RgbColor(0x33, 0x33, 0x66));
  for (auto [c, r] : {std::pair{36, 0}, {0, 6}, {-1, 0}, {0, -1}}) {
    EXPECT_THROW(grid->Cells(c, r), Exception) << c << "," << r;
  }
}

TEST_F(PaletteGridTest, LeftPressSelectsEvenTheCurrentCellThenReportsThePress) {
  QTest::mousePress(Cells(), Qt::LeftButton, Qt::ShiftModifier, QPoint(2, 4));
  EXPECT_EQ(Take(), (Events{"select 0,0 from 0,0", "down left 2,4"}));
  EXPECT_EQ(QApplication::focusWidget(), grid);
  QTest::mouseRelease(Cells(), Qt::LeftButton, {}, QPoint(2, 4));
  EXPECT_EQ(Take(), (Events{"up left 2,4"}));
}

TEST_F(PaletteGridTest, DragSelectsOncePerCellReachedAndTheReleaseCountsAsAMove) {
  QTest::mousePress(Cells(), Qt::LeftButton, {}, QPoint(3, 3));
  QTest::mouseMove(Cells(), QPoint(4, 3));    // same cell
  QTest::mouseMove(Cells(), QPoint(9, 3));    // (1, 0)
  QTest::mouseMove(Cells(), QPoint(10, 4));   // same cell
  QTest::mouseMove(Cells(), QPoint(15, 9));   // (2, 1)
  QTest::mouseMove(Cells(), QPoint(-5, 40));  // beyond the cells: nearest (0, 5)
  QTest::mouseRelease(Cells(), Qt::LeftButton, {}, QPoint(20, 20));  // (3, 3)
  EXPECT_EQ(Take(), (Events{"select 0,0 from 0,0", "down left 3,3", "select 1,0 from 0,0",
                            "select 2,1 from 1,0", "select 0,5 from 2,1", "select 3,3 from 0,5",
                            "up left 20,20"}));
  EXPECT_EQ(grid->Col(), 3);
  EXPECT_EQ(grid->Row(), 3);
  // A release where the last move landed selects nothing more.
  QTest::mousePress(Cells(), Qt::LeftButton, {}, QPoint(3, 3));
  QTest::mouseMove(Cells(), QPoint(9, 3));
  QTest::mouseRelease(Cells(), Qt::LeftButton, {}, QPoint(10, 4));
  EXPECT_EQ(Take(), (Events{"select 0,0 from 3,3", "down left 3,3", "select 1,0 from 0,0",
                            "up left 10,4"}));
}

TEST_F(PaletteGridTest, OtherButtonsAndTheSecondPressOfADoubleClickSelectNothing) {
  for (Qt::MouseButton b : {Qt::RightButton, Qt::MiddleButton}) {
    QTest::mousePress(Cells(), b, {}, QPoint(30, 30));
    QTest::mouseMove(Cells(), QPoint(40, 30));
    QTest::mouseRelease(Cells(), b, {}, QPoint(40, 30));
  }
  EXPECT_EQ(Take(),
            (Events{"down right 30,30", "up right 40,30", "down other 30,30", "up other 40,30"}));
  EXPECT_EQ(grid->Col(), 0);
  QTest::mouseClick(Cells(), Qt::LeftButton, {}, QPoint(30, 30));
  Take();
  QTest::mouseDClick(Cells(), Qt::LeftButton, {}, QPoint(30, 30));
  QTest::mouseMove(Cells(), QPoint(50, 30));
  QTest::mouseRelease(Cells(), Qt::LeftButton, {}, QPoint(50, 30));
  EXPECT_EQ(Take(), (Events{"down left 30,30", "up left 50,30"}));
  EXPECT_EQ(grid->Col(), 5);
}

TEST_F(PaletteGridTest, ARefusedCellStaysUncurrent) {
  refuse = true;
  QTest::mouseClick(Cells(), Qt::LeftButton, {}, QPoint(30, 30));
  QTest::keyClick(grid, Qt::Key_Right);
  EXPECT_EQ(Take(), (Events{"select 5,5 from 0,0", "down left 30,30", "up left 30,30",
                            "select 1,0 from 0,0"}));
  EXPECT_EQ(grid->Col(), 0);
  EXPECT_EQ(grid->Row(), 0);
}

TEST_F(PaletteGridTest, KeysSelectOncePerMoveAndNotAtAnEdge) {
  grid->setFocus();
  const struct {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
  } keys[] = {{Qt::Key_Right, {}},    {Qt::Key_Down, {}},
              {Qt::Key_End, {}},      {Qt::Key_Right, {}},
              {Qt::Key_PageDown, {}}, {Qt::Key_Home, Qt::ControlModifier},
              {Qt::Key_Up, {}},       {Qt::Key_Left, {}},
              {Qt::Key_Home, {}},     {Qt::Key_End, Qt::ControlModifier},
              {Qt::Key_PageUp, {}},   {Qt::Key_Left, Qt::ControlModifier}};
  for (const auto& k : keys) QTest::keyClick(grid, k.key, k.modifiers);
  EXPECT_EQ(Take(), (Events{"select 1,0 from 0,0", "select 1,1 from 1,0", "select 35,1 from 1,1",
                            "select 35,5 from 35,1", "select 0,0 from 35,5", "select 35,5 from 0,0",
                            "select 35,0 from 35,5"}));
}

TEST_F(PaletteGridTest, DrawsEveryCellAndMarksTheCurrentOne) {
  struct Drawn {
    QRect rect;
    GridDrawState state;
  };
  std::map<std::pair<int, int>, Drawn> drawn;
  QObject::connect(
      grid, &PaletteGrid::drawCell, grid,
      [&](PaletteGrid*, QPainter&, int col, int row, const QRect& rect, GridDrawState state) {
        drawn[{col, row}] = {rect, state};
      });
  QTest::mouseClick(Cells(), Qt::LeftButton, {}, QPoint(14, 8));  // (2, 1), takes the focus
  grid->grab();
  ASSERT_EQ(drawn.size(), 216u);
  EXPECT_EQ(drawn[std::make_pair(0, 0)].rect, QRect(0, 0, 6, 6));
  EXPECT_EQ(drawn[std::make_pair(35, 5)].rect, QRect(210, 30, 6, 6));
  for (const auto& [cell, d] : drawn) {
    const bool current = cell == std::pair{2, 1};
    EXPECT_EQ(d.state.selected, current) << cell.first << "," << cell.second;
    EXPECT_EQ(d.state.focused, current) << cell.first << "," << cell.second;
  }
  other->setFocus();
  grid->grab();
  EXPECT_TRUE(drawn[std::make_pair(2, 1)].state.selected);
  EXPECT_FALSE(drawn[std::make_pair(2, 1)].state.focused);
}

}  // namespace
}  // namespace picker
