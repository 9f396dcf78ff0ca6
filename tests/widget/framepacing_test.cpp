// Drags are drawn once a frame however fast the pointer moves: a burst of moves within a
// frame paints the field, the bar, the swatch, the palette or the loupe at most for the
// first move, once for every frame that passes, and once more at the release, which
// shows the drag's last state at once.
#include <QElapsedTimer>
#include <QPainter>
#include <QProxyStyle>
#include <QStyleOption>
#include <cmath>

#include "support/mainform_fixture.h"
#include "support/widget_probes.h"

namespace picker::testing {
namespace {

// The display's frame, and the moves of one burst: many to a frame at the speed they run
// here, so a drag drawn at every move paints several times what the bound allows, while
// the bound grows with the time the burst took and never fails a slow machine.
constexpr int kFrameMs = 16;
constexpr int kMoves = 60;

// How many paints a burst that took `elapsedMs` may cost one widget: the press's own,
// the first move's, one for every frame that ended during the burst and one that ends as
// it stops, the release's, and a text cursor's blink.
int PaintsAllowed(qint64 elapsedMs) {
  return 5 + static_cast<int>(elapsedMs / kFrameMs);
}

class FramePacingTest : public MainFormTest {
 protected:
  void SetUp() override {
    MainFormTest::SetUp();
    ShowPalette();
    // A frame's rest before the drag, and every paint of the showing done.
    QTest::qWait(3 * kFrameMs);
    OnScreen(form.get());
  }
  // A move with the left button held, then whatever the event loop has to do at once (the
  // paints of the move among it), as a busy pointer gives the program no more time.
  static void DragMove(QWidget* widget, QPoint at, Qt::KeyboardModifiers modifiers = {}) {
    SendMouse(widget, QEvent::MouseMove, at, Qt::NoButton, Qt::LeftButton, modifiers);
    QApplication::processEvents();
  }
  // Whether the field's marker row `y` shows its horizontal arms centred on column `x`.
  static bool FieldMarkerOn(const QImage& field, int x, int y) {
    const auto black = [&](int at) { return (field.pixel(at, y) & 0xFFFFFF) == 0; };
    return black(x - 8) && black(x - 4) && black(x + 4) && black(x + 8) && !black(x - 9) &&
           !black(x + 9);
  }
  QWidget* Cells() const { return Named<QWidget>(form.get(), "SGCells"); }
};

TEST_F(FramePacingTest, FieldDragPaintsTheBoxesSwatchAndFieldsOnceAFrame) {
  QWidget* field = Box("pbHS");
  QTest::mousePress(field, Qt::LeftButton, {}, QPoint(10, 50));
  PaintCounter fieldPaints(field), barPaints(Box("pbV")), swatchPaints(Swatch()),
      huePaints(Edit("leH"));
  QElapsedTimer clock;
  clock.start();
  for (int i = 1; i <= kMoves; ++i) DragMove(field, QPoint(10 + i * 2, 50));
  const qint64 elapsed = clock.elapsed();
  QTest::mouseRelease(field, Qt::LeftButton, {}, QPoint(10 + kMoves * 2, 50));
  // The release shows the last point at once: the fields' texts and the marker on screen.
  const QImage shown = OnScreen(field);
  SCOPED_TRACE(std::to_string(elapsed) + " ms for the burst");
  EXPECT_EQ(Edit("leH")->Text(), std::to_string(2 * (10 + kMoves * 2)));
  EXPECT_TRUE(FieldMarkerOn(shown, 10 + kMoves * 2, 50));
  for (const auto& [name, paints] : {std::pair{"field", fieldPaints.count},
                                     {"bar", barPaints.count},
                                     {"swatch", swatchPaints.count},
                                     {"H", huePaints.count}}) {
    EXPECT_GE(paints, 1) << name;
    EXPECT_LE(paints, PaintsAllowed(elapsed)) << name;
  }
}

TEST_F(FramePacingTest, BarDragPaintsTheBarOnceAFrame) {
  QWidget* bar = Box("pbV");
  QTest::mousePress(bar, Qt::LeftButton, {}, QPoint(5, 0));
  PaintCounter barPaints(bar), swatchPaints(Swatch());
  QElapsedTimer clock;
  clock.start();
  for (int i = 1; i <= kMoves; ++i) DragMove(bar, QPoint(5, i % 99));
  const qint64 elapsed = clock.elapsed();
  QTest::mouseRelease(bar, Qt::LeftButton, {}, QPoint(5, kMoves % 99));
  // The release shows the last point at once: what it asked for is painted by the next
  // turn of the event loop.
  OnScreen(bar);
  SCOPED_TRACE(std::to_string(elapsed) + " ms for the burst");
  EXPECT_EQ(Edit("leV")->Text(), std::to_string(100 - kMoves % 99));
  EXPECT_GE(barPaints.count, 1);
  EXPECT_LE(barPaints.count, PaintsAllowed(elapsed));
  EXPECT_LE(swatchPaints.count, PaintsAllowed(elapsed));
}

// A style whose swatch frame is half transparent: the fill shows through it, so the
// frame's pixels change with the colour.
class SeeThroughFrameStyle : public QProxyStyle {
 public:
  void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                   const QWidget* widget) const override {
    if (element != CE_ShapedFrame) {
      QProxyStyle::drawControl(element, option, painter, widget);
      return;
    }
    const QRect r = option->rect;
    const QColor veil(0, 0, 0, 96);
    painter->fillRect(QRect(r.left(), r.top(), r.width(), 1), veil);
    painter->fillRect(QRect(r.left(), r.bottom(), r.width(), 1), veil);
    painter->fillRect(QRect(r.left(), r.top() + 1, 1, r.height() - 2), veil);
    painter->fillRect(QRect(r.right(), r.top() + 1, 1, r.height() - 2), veil);
  }
};

// After a drag the screen shows the swatch as a whole paint draws it, frame and all,
// whether the style's frame hides the fill below it or lets it show through.
TEST_F(FramePacingTest, SwatchOnScreenAfterADragIsAWholePaint) {
  SeeThroughFrameStyle seeThrough;
  struct Case {
    const char* name;
    QStyle* style;  // none: the program's own
    QPoint end;     // where the drag ends: another colour for each case
  };
  for (const Case& c : {Case{"the program's style", nullptr, {150, 80}},
                        Case{"a frame the fill shows through", &seeThrough, {60, 30}}}) {
    SCOPED_TRACE(c.name);
    if (c.style) Swatch()->setStyle(c.style);
    OnScreen(Swatch());
    QWidget* field = Box("pbHS");
    QTest::mousePress(field, Qt::LeftButton, {}, QPoint(10, 20));
    for (int i = 1; i <= 20; ++i)
      DragMove(field, QPoint(10, 20) + (c.end - QPoint(10, 20)) * i / 20);
    QTest::mouseRelease(field, Qt::LeftButton, {}, c.end);
    QTest::qWait(3 * kFrameMs);
    const QImage shown = OnScreen(Swatch()).convertToFormat(QImage::Format_RGB32);
    const QImage whole = Swatch()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(shown, whole);
    // And the frame is there: its corner is not the fill.
    const QPoint inside = Swatch()->contentsRect().topLeft() + QPoint(2, 2);
    EXPECT_NE(shown.pixel(0, 0), shown.pixel(inside));
  }
  Swatch()->setStyle(nullptr);
}

// A drag that starts where the last one ended takes that point again: a field edited in
// between is written over, as by any press.
TEST_F(FramePacingTest, NewDragAtTheLastDragsEndTakesThePointAgain) {
  QWidget* bar = Box("pbV");
  QTest::mousePress(bar, Qt::LeftButton, {}, QPoint(5, 40));
  QTest::mouseRelease(bar, Qt::LeftButton, {}, QPoint(5, 40));
  ASSERT_EQ(Edit("leV")->Text(), "60");
  Edit("leV")->setFocus();
  QTest::keyClick(Edit("leV"), Qt::Key_A, Qt::ControlModifier);
  QTest::keyClicks(Edit("leV"), "10");
  ASSERT_EQ(Edit("leV")->Text(), "10");
  QTest::mousePress(bar, Qt::LeftButton, {}, QPoint(5, 40));
  EXPECT_EQ(Edit("leV")->Text(), "60");
  QTest::mouseRelease(bar, Qt::LeftButton, {}, QPoint(5, 40));
  EXPECT_EQ(Edit("leV")->Text(), "60");
}

TEST_F(FramePacingTest, PaletteDragPaintsTheCellsOnceAFrameAndTheLastCellAtTheRelease) {
  constexpr int kCell = 6;
  const auto centre = [](int c, int r) { return QPoint(kCell * c + 3, kCell * r + 3); };
  QTest::mousePress(Cells(), Qt::LeftButton, {}, centre(0, 0));
  PaintCounter cellPaints(Cells()), swatchPaints(Swatch());
  QElapsedTimer clock;
  clock.start();
  // Back and forth along the top two rows: every move reaches a new cell.
  for (int i = 1; i <= kMoves; ++i) DragMove(Cells(), centre(i % 36, i / 36));
  const qint64 elapsed = clock.elapsed();
  const QPoint last = centre(kMoves % 36, kMoves / 36);
  QTest::mouseRelease(Cells(), Qt::LeftButton, {}, last);
  SCOPED_TRACE(std::to_string(elapsed) + " ms for the burst");
  EXPECT_GE(cellPaints.count, 1);
  EXPECT_LE(cellPaints.count, PaintsAllowed(elapsed));
  EXPECT_LE(swatchPaints.count, PaintsAllowed(elapsed));
  // Once a frame has passed, the screen shows the last cell framed and the one before
  // it plain: black corners around the cell's colour, or none.
  QTest::qWait(3 * kFrameMs);
  const QImage cells = OnScreen(Cells());
  const auto framed = [&](int c, int r) {
    return (cells.pixel(kCell * c, kCell * r) & 0xFFFFFF) == 0 &&
           (cells.pixel(kCell * c + 5, kCell * r + 5) & 0xFFFFFF) == 0;
  };
  EXPECT_TRUE(framed(kMoves % 36, kMoves / 36));
  EXPECT_FALSE(framed((kMoves - 1) % 36, (kMoves - 1) / 36));
}

TEST_F(FramePacingTest, LoupeIsDrawnOnceAFrameDuringAShiftDrag) {
  fakes.screen.cursor = QPoint(300, 200);
  fakes.screen.pixel = RgbColor(1, 2, 3);
  QTest::mousePress(Swatch(), Qt::LeftButton, Qt::ShiftModifier, QPoint(5, 5));
  QTest::qWait(3 * kFrameMs);
  QWidget* loupe = TopLevelNamed("Loupe");
  ASSERT_NE(loupe, nullptr);
  ASSERT_TRUE(loupe->isVisible());
  PaintCounter loupePaints(loupe);
  const std::size_t readsBefore = fakes.screen.blocksAt.size();
  QElapsedTimer clock;
  clock.start();
  for (int i = 1; i <= kMoves; ++i) {
    // Each move goes where the display has the pointer, as on a real display.
    fakes.screen.cursor = QPoint(300 + i, 200);
    DragMove(Swatch(), Swatch()->mapFromGlobal(fakes.screen.cursor), Qt::ShiftModifier);
  }
  const qint64 elapsed = clock.elapsed();
  SCOPED_TRACE(std::to_string(elapsed) + " ms for the burst");
  EXPECT_LE(loupePaints.count, PaintsAllowed(elapsed));
  EXPECT_LE(static_cast<int>(fakes.screen.blocksAt.size() - readsBefore), PaintsAllowed(elapsed));
  // The frame's end draws the last position.
  EXPECT_TRUE(QTest::qWaitFor(
      [&] {
        return !fakes.screen.blocksAt.empty() &&
               fakes.screen.blocksAt.back() == QPoint(300 + kMoves, 200);
      },
      2000));
  QTest::mouseRelease(Swatch(), Qt::LeftButton, {}, QPoint(5, 5));
}

}  // namespace
}  // namespace picker::testing
