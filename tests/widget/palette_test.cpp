// The palette grid of the main window, driven through the real widget.
#include <QImage>
#include <set>

#include "picker/widgets/colourswatch.h"
#include "picker/widgets/paintbox.h"
#include "picker/widgets/palettegrid.h"
#include "support/mainform_fixture.h"
#include "support/widget_probes.h"

namespace picker::testing {
namespace {

// A drag across the palette is drawn at most once a frame: a frame and some.
constexpr int kFrameMs = 40;

constexpr int kCell = 6;
constexpr int kBorder = 2;

// Channel levels of cell (c, r) as the grid lays the palette out: the column block
// carries red, the column within the block green, the row blue; each level is 51 apart.
int RedOfCell(int c, int) {
  return c / 6 * 51;
}
int GreenOfCell(int c, int) {
  return c % 6 * 51;
}
int BlueOfCell(int, int r) {
  return r * 51;
}
std::string WordOfCell(int c, int r) {
  return std::to_string(RedOfCell(c, r) + 256 * GreenOfCell(c, r) + 65536 * BlueOfCell(c, r));
}
QRgb RgbOfCell(int c, int r) {
  return qRgb(RedOfCell(c, r), GreenOfCell(c, r), BlueOfCell(c, r));
}

class PaletteTest : public MainFormTest {
 protected:
  void SetUp() override {
    MainFormTest::SetUp();
    ShowPalette();
  }
  QWidget* Cells() const { return Grid()->CellArea(); }
  static QPoint Centre(int c, int r) { return {kCell * c + 3, kCell * r + 3}; }
  void ClickCell(int c, int r) { QTest::mouseClick(Cells(), Qt::LeftButton, {}, Centre(c, r)); }
  std::pair<int, int> Current() const { return {Grid()->Col(), Grid()->Row()}; }
  // The pixels of cell (c, r) as the grid shows them, row by row.
  std::vector<QRgb> CellPixels(int c, int r) const {
    const QImage image = OnScreen(Grid());
    std::vector<QRgb> pixels;
    for (int y = 0; y < kCell; ++y) {
      for (int x = 0; x < kCell; ++x) {
        pixels.push_back(image.pixel(kBorder + kCell * c + x, kBorder + kCell * r + y) |
                         0xFF000000);
      }
    }
    return pixels;
  }
  static std::vector<QRgb> Plain(QRgb colour) { return std::vector<QRgb>(kCell * kCell, colour); }
  static std::vector<QRgb> Framed(QRgb colour) {
    std::vector<QRgb> pixels = Plain(qRgb(0, 0, 0));
    for (int y = 1; y < kCell - 1; ++y) {
      for (int x = 1; x < kCell - 1; ++x) pixels[y * kCell + x] = colour;
    }
    return pixels;
  }
};

TEST_F(PaletteTest, GridHasItsSizeBorderFocusAndCursor) {
  PaletteGrid* sg = Grid();
  EXPECT_EQ(sg->geometry(), QRect(0, 218, 220, 40));
  EXPECT_EQ(sg->contentsRect(), QRect(2, 2, 216, 36));
  EXPECT_EQ(sg->frameShadow(), QFrame::Sunken);
  EXPECT_EQ(Cells()->geometry(), QRect(2, 2, 216, 36));
  EXPECT_EQ(sg->ColCount(), 36);
  EXPECT_EQ(sg->RowCount(), 6);
  EXPECT_EQ(sg->focusPolicy(), Qt::ClickFocus);  // not in the tab order
  EXPECT_EQ(sg->cursor().shape(), Qt::PointingHandCursor);
  EXPECT_EQ(Cells()->cursor().shape(), Qt::PointingHandCursor);
  // The pointer is held on the cells, which have a window of their own.
  EXPECT_TRUE(Cells()->testAttribute(Qt::WA_NativeWindow));
  // The cells are exactly the grid's client area, inside its border.
  EXPECT_EQ(Cells()->geometry(), sg->contentsRect());
}

TEST_F(PaletteTest, CellsHoldTheWebPaletteOnceEach) {
  struct Case {
    int c, r;
    const char* text;
  } cases[] = {{0, 0, "#000000"}, {0, 5, "#0000ff"},  {1, 0, "#003300"},
               {6, 0, "#330000"}, {35, 5, "#ffffff"}, {17, 3, "#66ff99"}};
  for (const Case& k : cases) EXPECT_EQ(Grid()->Cells(k.c, k.r), k.text) << k.c << "," << k.r;
  std::set<std::string> texts;
  for (int c = 0; c < 36; ++c) {
    for (int r = 0; r < 6; ++r) texts.insert(std::string(Grid()->Cells(c, r)));
  }
  EXPECT_EQ(texts.size(), 216u);
}

TEST_F(PaletteTest, StartsOnTheBlackCellWithoutApplyingItAndAClickAppliesIt) {
  EXPECT_EQ(Current(), std::make_pair(0, 0));
  EXPECT_EQ(FieldTexts(), (Texts{"0", "0", "0", "0", "0", "0", "16777215"}));
  EXPECT_EQ(SwatchColour(), clBtnFace);
  ClickCell(0, 0);
  EXPECT_EQ(FieldTexts(), (Texts{"0", "0", "0", "0", "0", "0", "0"}));
  EXPECT_EQ(SwatchColour(), 0);
  EXPECT_EQ(Current(), std::make_pair(0, 0));
  EXPECT_EQ(QApplication::focusWidget(), Grid());
}

TEST_F(PaletteTest, ClickingACellMakesItsColourCurrentEverywhere) {
  struct Case {
    const char* name;
    int c, r;
    Texts fields;  // H S V R G B WORD
    QRgb barTop;   // the value bar's top row: the new hue and saturation at value 0.99
  } cases[] = {
      {"white", 35, 5, {"0", "0", "100", "255", "255", "255", "16777215"}, qRgb(252, 252, 252)},
      {"dark red", 6, 0, {"0", "100", "20", "51", "0", "0", "51"}, qRgb(252, 0, 0)},
      {"blue", 0, 5, {"240", "100", "100", "0", "0", "255", "16711680"}, qRgb(0, 0, 252)},
      {"green block", 1, 0, {"120", "100", "20", "0", "51", "0", "13056"}, qRgb(0, 252, 0)},
  };
  for (const Case& k : cases) {
    ClickCell(k.c, k.r);
    EXPECT_EQ(FieldTexts(), k.fields) << k.name;
    EXPECT_EQ(std::to_string(SwatchColour()), k.fields[6]) << k.name;
    EXPECT_EQ(Current(), std::make_pair(k.c, k.r)) << k.name;
    EXPECT_EQ(OnScreen(Box("pbV")).pixel(0, 0), k.barTop) << k.name;
    // Each press held the pointer and its release let it go.
    EXPECT_EQ(fakes.confiner.confinedTo, nullptr) << k.name;
  }
  EXPECT_EQ(fakes.confiner.confines, 4);
  EXPECT_EQ(fakes.confiner.releases, 4);
}

TEST_F(PaletteTest, DragAlongTheTopRowAppliesEveryCellReachedAndTheFrameFollows) {
  QTest::mousePress(Cells(), Qt::LeftButton, {}, Centre(0, 0));
  EXPECT_EQ(Edit("leWord")->Text(), "0");
  EXPECT_EQ(fakes.confiner.confinedTo, Cells());
  for (int c = 1; c <= 8; ++c) {
    QTest::mouseMove(Cells(), Centre(c, 0));
    QTest::qWait(kFrameMs);
    EXPECT_EQ(Edit("leR")->Text(), std::to_string(RedOfCell(c, 0))) << c;
    EXPECT_EQ(Edit("leG")->Text(), std::to_string(GreenOfCell(c, 0))) << c;
    EXPECT_EQ(Edit("leWord")->Text(), WordOfCell(c, 0)) << c;
    EXPECT_EQ(Current(), std::make_pair(c, 0));
  }
  EXPECT_EQ(CellPixels(8, 0), Framed(RgbOfCell(8, 0)));
  EXPECT_EQ(CellPixels(7, 0), Plain(RgbOfCell(7, 0)));
  // Beyond the cells the nearest cell counts (the pointer is held on them anyway).
  QTest::mouseMove(Cells(), QPoint(400, -3));
  QTest::qWait(kFrameMs);
  EXPECT_EQ(Edit("leWord")->Text(), WordOfCell(35, 0));
  // The release point is the drag's last move.
  QTest::mouseRelease(Cells(), Qt::LeftButton, {}, Centre(34, 1));
  EXPECT_EQ(Edit("leWord")->Text(), WordOfCell(34, 1));
  EXPECT_EQ(Current(), std::make_pair(34, 1));
  EXPECT_EQ(fakes.confiner.confinedTo, nullptr);
  // Moving afterwards without a button changes nothing.
  Hover(Cells(), Centre(3, 3));
  EXPECT_EQ(Edit("leWord")->Text(), WordOfCell(34, 1));
}

TEST_F(PaletteTest, NavigationKeysApplyTheCellTheyReach) {
  struct Case {
    const char* name;
    int fromC, fromR;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    int toC, toR;
  } cases[] = {
      {"Right into the next red block", 5, 0, Qt::Key_Right, {}, 6, 0},
      {"Left", 8, 3, Qt::Key_Left, {}, 7, 3},
      {"Up", 8, 3, Qt::Key_Up, {}, 8, 2},
      {"Down", 8, 3, Qt::Key_Down, {}, 8, 4},
      {"Home", 8, 3, Qt::Key_Home, {}, 0, 3},
      {"End", 8, 3, Qt::Key_End, {}, 35, 3},
      {"Ctrl+Home", 8, 3, Qt::Key_Home, Qt::ControlModifier, 0, 0},
      {"Ctrl+End", 8, 3, Qt::Key_End, Qt::ControlModifier, 35, 5},
      {"Page Up", 8, 3, Qt::Key_PageUp, {}, 8, 0},
      {"Page Down", 8, 3, Qt::Key_PageDown, {}, 8, 5},
  };
  for (const Case& k : cases) {
    ClickCell(k.fromC, k.fromR);
    ASSERT_EQ(QApplication::focusWidget(), Grid()) << k.name;
    QTest::keyClick(Grid(), k.key, k.modifiers);
    EXPECT_EQ(Current(), std::make_pair(k.toC, k.toR)) << k.name;
    EXPECT_EQ(Edit("leWord")->Text(), WordOfCell(k.toC, k.toR)) << k.name;
  }
  // Right from (5, 0) lands on "#330000".
  ClickCell(5, 0);
  QTest::keyClick(Grid(), Qt::Key_Right);
  EXPECT_EQ(FieldTexts(), (Texts{"0", "100", "20", "51", "0", "0", "51"}));
}

TEST_F(PaletteTest, AKeyThatCannotMoveAppliesNothing) {
  ClickCell(0, 3);
  TakeFromScreen(12345);  // another route changes the colour meanwhile
  for (Qt::Key key : {Qt::Key_Left, Qt::Key_Home}) {
    QTest::keyClick(Grid(), key);
    EXPECT_EQ(Edit("leWord")->Text(), "12345") << key;
  }
  EXPECT_EQ(Current(), std::make_pair(0, 3));
}

TEST_F(PaletteTest, RightPressConfinesToTheCellsAndAppliesNothing) {
  QTest::mousePress(Cells(), Qt::RightButton, {}, Centre(10, 2));
  EXPECT_EQ(fakes.confiner.confinedTo, Cells());
  EXPECT_EQ(fakes.confiner.confines, 1);
  QTest::mouseMove(Cells(), Centre(12, 2));
  QTest::qWait(kFrameMs);
  EXPECT_EQ(FieldTexts(), (Texts{"0", "0", "0", "0", "0", "0", "16777215"}));
  EXPECT_EQ(Current(), std::make_pair(0, 0));
  QTest::mouseRelease(Cells(), Qt::RightButton, {}, Centre(12, 2));
  EXPECT_EQ(fakes.confiner.confinedTo, nullptr);
  EXPECT_EQ(fakes.confiner.releases, 1);
  EXPECT_EQ(FieldTexts(), (Texts{"0", "0", "0", "0", "0", "0", "16777215"}));
}

TEST_F(PaletteTest, SecondPressOfADoubleClickAppliesNothing) {
  ClickCell(6, 0);
  TakeFromScreen(12345);
  QTest::mouseDClick(Cells(), Qt::LeftButton, {}, Centre(6, 0));
  QTest::mouseRelease(Cells(), Qt::LeftButton, {}, Centre(7, 0));
  EXPECT_EQ(Edit("leWord")->Text(), "12345");
  EXPECT_EQ(Current(), std::make_pair(6, 0));
  // It still holds the pointer until its release, like any press.
  EXPECT_EQ(fakes.confiner.confines, 2);
  EXPECT_EQ(fakes.confiner.releases, 2);
}

TEST_F(PaletteTest, TypedColourLeavesTheFrameAndAClickOnItAppliesItAgain) {
  ClickCell(6, 0);
  Edit("leWord")->setFocus();
  Edit("leWord")->selectAll();
  QTest::keyClicks(Edit("leWord"), "255");
  EXPECT_EQ(Edit("leR")->Text(), "255");
  EXPECT_EQ(Edit("leWord")->Text(), "255");
  EXPECT_EQ(Current(), std::make_pair(6, 0));
  EXPECT_EQ(CellPixels(6, 0), Framed(RgbOfCell(6, 0)));
  ClickCell(6, 0);
  EXPECT_EQ(FieldTexts(), (Texts{"0", "100", "20", "51", "0", "0", "51"}));
}

TEST_F(PaletteTest, CellsShowTheirColoursAndTheCurrentOneIsFramedWithOrWithoutFocus) {
  EXPECT_EQ(CellPixels(35, 5), Plain(qRgb(255, 255, 255)));
  EXPECT_EQ(CellPixels(6, 0), Plain(qRgb(51, 0, 0)));
  EXPECT_EQ(CellPixels(17, 3), Plain(qRgb(102, 255, 153)));
  ClickCell(1, 0);
  // Read from the screen at once: the click after a rest shows its frame without waiting.
  EXPECT_EQ(CellPixels(1, 0), Framed(qRgb(0, 51, 0)));
  // A user's next click comes more than a frame later.
  QTest::qWait(kFrameMs);
  ClickCell(35, 5);
  EXPECT_EQ(CellPixels(1, 0), Plain(qRgb(0, 51, 0)));
  EXPECT_EQ(CellPixels(35, 5), Framed(qRgb(255, 255, 255)));
  Edit("leH")->setFocus();
  ASSERT_NE(QApplication::focusWidget(), Grid());
  EXPECT_EQ(CellPixels(35, 5), Framed(qRgb(255, 255, 255)));
  // The border is the grid's own, not a cell's.
  const QImage image = OnScreen(Grid());
  EXPECT_NE(image.pixel(0, 0) | 0xFF000000, qRgb(0, 0, 0));
}

}  // namespace
}  // namespace picker::testing
