// Drags that lose the pointer end by themselves: when the display says the left button is
// up and no release follows within half a second, or when the window is deactivated. A
// field, bar or palette drag lets the pointer go and keeps its colour; an eyedropper drag
// takes nothing, closes its loupe and gives the cursor back.
#include <QElapsedTimer>

#include "support/mainform_fixture.h"
#include "support/widget_probes.h"

namespace picker::testing {
namespace {

// A release may take this long to arrive after the display has seen the button go up.
constexpr int kReleaseOnItsWayMs = 500;
// Far more than the half second and the display's next poll, far less than 5 s.
constexpr int kLostWithinMs = 2500;

class DragWatchTest : public MainFormTest {
 protected:
  void SetUp() override {
    MainFormTest::SetUp();
    ShowPalette();
    fakes.screen.cursor = QPoint(700, 400);
    fakes.screen.pixel = RgbColor(9, 8, 7);
    fakes.screen.leftHeld = true;
  }
  static void DragMove(QWidget* widget, QPoint at, Qt::KeyboardModifiers modifiers = {}) {
    SendMouse(widget, QEvent::MouseMove, at, Qt::NoButton, Qt::LeftButton, modifiers);
    QTest::qWait(40);  // a frame and some
  }
  QWidget* Cells() const { return Named<QWidget>(form.get(), "SGCells"); }
  bool LoupeShown() const {
    const QWidget* loupe = TopLevelNamed("Loupe");
    return loupe && loupe->isVisible();
  }

  // One kind of drag: where it presses and moves, how it reads as under way, and what
  // the fields show once it has moved.
  struct Drag {
    const char* name;
    QWidget* widget;
    QPoint press, moved;
    Qt::KeyboardModifiers modifiers;
    std::function<bool()> underWay;
  };
  std::vector<Drag> Drags() {
    const auto confinedTo = [this](QWidget* w) {
      return [this, w] { return fakes.confiner.confinedTo == w; };
    };
    return {
        {"the field", Box("pbHS"), {10, 10}, {40, 30}, {}, confinedTo(Box("pbHS"))},
        {"the bar", Box("pbV"), {5, 10}, {5, 60}, {}, confinedTo(Box("pbV"))},
        {"the palette", Cells(), {3, 3}, {33, 9}, {}, confinedTo(Cells())},
        {"the eyedropper",
         Swatch(),
         {5, 5},
         {30, 6},
         {},
         [] { return ScreenCursor() == Qt::CrossCursor; }},
        {"the eyedropper with its loupe",
         Swatch(),
         {5, 5},
         {30, 6},
         Qt::ShiftModifier,
         [this] { return ScreenCursor() == Qt::CrossCursor && LoupeShown(); }},
    };
  }
  // Starts `drag` and moves it once; returns the fields' texts after the move.
  Texts Start(const Drag& drag) {
    QTest::mousePress(drag.widget, Qt::LeftButton, drag.modifiers, drag.press);
    DragMove(drag.widget, drag.moved, drag.modifiers);
    return FieldTexts();
  }
  // After a lost drag: nothing under way, no read of the screen, the colour the drag
  // showed, and a later move with the button held changes nothing.
  void ExpectEnded(const Drag& drag, const Texts& shown, const Texts& before) {
    EXPECT_FALSE(drag.underWay());
    EXPECT_EQ(ScreenCursor(), Qt::BitmapCursor);
    EXPECT_FALSE(LoupeShown());
    EXPECT_EQ(fakes.confiner.confinedTo, nullptr);
    EXPECT_TRUE(fakes.screen.readAt.empty());
    const bool eyedropper = drag.widget == Swatch();
    EXPECT_EQ(FieldTexts(), eyedropper ? before : shown);
    DragMove(drag.widget, drag.press + QPoint(3, 3), drag.modifiers);
    EXPECT_EQ(FieldTexts(), eyedropper ? before : shown);
  }
};

TEST_F(DragWatchTest, ButtonUpWithoutAReleaseEndsTheDragAfterHalfASecond) {
  for (const Drag& drag : Drags()) {
    SCOPED_TRACE(drag.name);
    fakes.screen.leftHeld = true;
    const Texts before = FieldTexts();
    const Texts shown = Start(drag);
    ASSERT_TRUE(drag.underWay());
    // The button goes up where the program never hears of it.
    fakes.screen.leftHeld = false;
    QElapsedTimer clock;
    clock.start();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !drag.underWay(); }, kLostWithinMs))
        << "still under way after " << clock.elapsed() << " ms";
    const qint64 lostAfter = clock.elapsed();
    // Not before a release on its way could have come.
    EXPECT_GE(lostAfter, kReleaseOnItsWayMs - 100);
    ExpectEnded(drag, shown, before);
    QTest::mouseRelease(drag.widget, Qt::LeftButton, {}, drag.moved);  // tidy up
    fakes.screen.readAt.clear();
    TakeFromScreen(clWhite);
  }
}

// A release that arrives late, but within the half second, is an ordinary release.
TEST_F(DragWatchTest, ReleaseArrivingWithinHalfASecondStillPicks) {
  QTest::mousePress(Swatch(), Qt::LeftButton, {}, QPoint(5, 5));
  fakes.screen.leftHeld = false;
  QTest::qWait(200);
  ASSERT_EQ(ScreenCursor(), Qt::CrossCursor);
  QTest::mouseRelease(Swatch(), Qt::LeftButton, {}, QPoint(5, 5));
  EXPECT_EQ(fakes.screen.readAt, (std::vector<QPoint>{QPoint(700, 400)}));
  EXPECT_EQ(Edit("leWord")->Text(), std::to_string(RgbColor(9, 8, 7)));
  EXPECT_EQ(ScreenCursor(), Qt::BitmapCursor);
}

// Where the display tells nothing of the button, another window taking the activation
// ends the drag.
TEST_F(DragWatchTest, DeactivatingTheWindowEndsTheDrag) {
  fakes.screen.leftHeld = std::nullopt;
  for (const Drag& drag : Drags()) {
    SCOPED_TRACE(drag.name);
    const Texts before = FieldTexts();
    const Texts shown = Start(drag);
    ASSERT_TRUE(drag.underWay());
    QWidget other;
    other.setWindowTitle("other program");
    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !drag.underWay(); }, kLostWithinMs));
    ExpectEnded(drag, shown, before);
    other.close();
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    QTest::mouseRelease(drag.widget, Qt::LeftButton, {}, drag.moved);
    fakes.screen.readAt.clear();
    TakeFromScreen(clWhite);
  }
}

}  // namespace
}  // namespace picker::testing
