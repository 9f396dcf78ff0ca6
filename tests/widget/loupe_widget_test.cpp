// Aiming the pick through the main window over fake services: the loupe only while Shift
// is held during a drag, Shift+arrows as device-pixel steps, the keyboard pick and its
// endings, the portal's pick where the screen cannot be read, a refused hold.
#include <QAccessible>
#include <QAccessibleInterface>
#include <QApplication>
#include <QKeyEvent>
#include <QShortcut>
#include <QTest>

#include "colour/spokencolour.h"
#include "picker/application.h"
#include "picker/core/loupe.h"
#include "picker/loupecontroller.h"
#include "picker/widgets/colorpanel.h"
#include "picker/widgets/loupewindow.h"
#include "support/mainform_fixture.h"

namespace picker::testing {
namespace {

// 0x336699 holds red 0x99, green 0x66, blue 0x33.
constexpr TColor kBlockCentre = 0x336699;
constexpr TColor kPicked = RgbColor(255, 127, 0);

class LoupeTest : public MainFormTest {
 protected:
  void SetUp() override {
    MainFormTest::SetUp();
    fakes.screen.cursor = QPoint(300, 200);
    fakes.screen.pixel = kPicked;
    fakes.screen.blockPixel = kBlockCentre;
  }
  void Press(Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    form->PnlColorMouseDown(form->PnlColor, Qt::LeftButton, modifiers, 5, 5);
    QApplication::processEvents();
  }
  // A move of the pointer while the button pressed on the swatch is held.
  void Move(QPoint to, Qt::KeyboardModifiers modifiers) {
    fakes.screen.cursor = to;
    QMouseEvent move(QEvent::MouseMove, QPointF(to - form->PnlColor->mapToGlobal(QPoint())),
                     QPointF(to), Qt::NoButton, Qt::LeftButton, modifiers);
    QApplication::sendEvent(form->PnlColor, &move);
    QApplication::processEvents();
  }
  void Release() {
    QMouseEvent up(QEvent::MouseButtonRelease, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton,
                   Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(form->PnlColor, &up);
    QApplication::processEvents();
  }
  // A key as the window's focused control receives it (through every event filter).
  void Key(QEvent::Type type, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : form.get();
    QKeyEvent event(type, key, modifiers);
    QApplication::sendEvent(target, &event);
    QApplication::processEvents();
  }
  void StartKeyboardPick() {
    form->findChild<QShortcut*>("PickShortcut")->activated();
    QApplication::processEvents();
  }
  LoupeWindow* Loupe() const { return form->Aim()->Loupe(); }
  bool LoupeShown() const { return Loupe() && Loupe()->isVisible(); }
};

TEST_F(LoupeTest, DragWithoutShiftReadsNothingAndMakesNoLoupe) {
  Press();
  Move({310, 210}, Qt::NoModifier);
  Key(QEvent::KeyPress, Qt::Key_Right);
  Move({320, 220}, Qt::NoModifier);
  EXPECT_EQ(Loupe(), nullptr);
  EXPECT_TRUE(fakes.screen.blocksAt.empty());
  EXPECT_TRUE(fakes.pickPointer.moves.empty());
  Release();
  EXPECT_EQ(fakes.screen.readAt, (std::vector<QPoint>{{320, 220}}));
  EXPECT_EQ(form->leWord->Text(), std::to_string(kPicked));
  EXPECT_EQ(Loupe(), nullptr);
}

TEST_F(LoupeTest, ShiftShowsTheBlockAroundTheHotSpotAndHidesWithIt) {
  Press();
  Move({310, 210}, Qt::NoModifier);
  Key(QEvent::KeyPress, Qt::Key_Shift, Qt::ShiftModifier);
  ASSERT_TRUE(LoupeShown());
  EXPECT_EQ(fakes.screen.blocksAt.back(), QPoint(310, 210));
  EXPECT_EQ(Loupe()->Block().radius, kLoupeRadius);
  EXPECT_EQ(Loupe()->Texts()[0], "#996633;");
  EXPECT_EQ(Loupe()->Texts()[1], "R=153,G=102,B=051");
  EXPECT_EQ(Loupe()->accessibleName().toStdString(), SpokenColourValue({0x99, 0x66, 0x33}));
  // Beside the hot spot, not on it (the offscreen screen is not scaled).
  EXPECT_FALSE(Loupe()->geometry().contains(QPoint(310, 210)));
  EXPECT_EQ(Loupe()->pos(), QPoint(310 + kLoupeGap, 210 + kLoupeGap));

  // A jump under the loupe: it moves off at once, and reads once the windows it uncovered
  // had time to draw themselves (it never shows itself).
  const std::size_t before = fakes.screen.blocksAt.size();
  Move({400, 300}, Qt::ShiftModifier);
  EXPECT_EQ(Loupe()->pos(), QPoint(400 + kLoupeGap, 300 + kLoupeGap));
  EXPECT_EQ(fakes.screen.blocksAt.size(), before);
  EXPECT_TRUE(QTest::qWaitFor(
      [&] {
        return fakes.screen.blocksAt.size() > before &&
               fakes.screen.blocksAt.back() == QPoint(400, 300);
      },
      2000));
  // A move clear of the loupe reads at once.
  Move({600, 100}, Qt::ShiftModifier);
  EXPECT_EQ(fakes.screen.blocksAt.back(), QPoint(600, 100));
  EXPECT_EQ(Loupe()->pos(), QPoint(600 + kLoupeGap, 100 + kLoupeGap));

  Key(QEvent::KeyRelease, Qt::Key_Shift);
  EXPECT_FALSE(LoupeShown());
  const std::size_t reads = fakes.screen.blocksAt.size();
  Move({410, 300}, Qt::NoModifier);
  EXPECT_EQ(fakes.screen.blocksAt.size(), reads) << "a read without Shift";
  // Shift held at a move shows it again; the release closes it and takes the pixel.
  Move({420, 300}, Qt::ShiftModifier);
  EXPECT_TRUE(LoupeShown());
  Release();
  EXPECT_FALSE(LoupeShown());
  EXPECT_EQ(fakes.screen.readAt.back(), QPoint(420, 300));
  EXPECT_EQ(form->leWord->Text(), std::to_string(kPicked));
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST_F(LoupeTest, ShiftArrowsStepOneDevicePixelAndLeaveTheFieldsAlone) {
  form->leR->setFocus();
  const std::string before = form->leR->Text();
  Press(Qt::ShiftModifier);
  ASSERT_TRUE(LoupeShown());
  Key(QEvent::KeyPress, Qt::Key_Right, Qt::ShiftModifier);
  Key(QEvent::KeyPress, Qt::Key_Down, Qt::ShiftModifier);
  Key(QEvent::KeyPress, Qt::Key_Left, Qt::ShiftModifier | Qt::ControlModifier);
  EXPECT_EQ(fakes.pickPointer.moves, (std::vector<QPoint>{{1, 0}, {0, 1}, {-10, 0}}));
  EXPECT_EQ(form->leR->Text(), before);
  Release();
}

TEST_F(LoupeTest, KeyboardPickTakesWithEnterSpaceAndLeavesWithEsc) {
  form->leH->setFocus();
  const struct {
    int key;
    bool takes;
  } endings[] = {{Qt::Key_Return, true}, {Qt::Key_Space, true}, {Qt::Key_Escape, false}};
  for (const auto& ending : endings) {
    form->UpdateFromColor(clWhite);
    StartKeyboardPick();
    ASSERT_TRUE(LoupeShown()) << ending.key;
    EXPECT_EQ(fakes.pickPointer.heldBy, Loupe());
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::CrossCursor);
    Key(QEvent::KeyPress, Qt::Key_Up);
    Key(QEvent::KeyPress, Qt::Key_Right, Qt::ControlModifier);
    EXPECT_EQ(fakes.pickPointer.moves.back(), QPoint(10, 0));
    // A second start while one runs does nothing.
    StartKeyboardPick();
    EXPECT_EQ(fakes.pickPointer.holds, static_cast<int>(&ending - endings) + 1);
    Key(QEvent::KeyPress, ending.key);
    EXPECT_FALSE(LoupeShown());
    EXPECT_EQ(fakes.pickPointer.heldBy, nullptr);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_TRUE(form->isVisible()) << "the key closed the window";
    EXPECT_EQ(form->leWord->Text(), std::to_string(ending.takes ? kPicked : clWhite)) << ending.key;
  }
  EXPECT_EQ(fakes.pickPointer.moves.size(), 6u);
  // After the pick, Esc closes the window as before.
  Key(QEvent::KeyPress, Qt::Key_Escape);
  EXPECT_FALSE(form->isVisible());
}

TEST_F(LoupeTest, KeyboardPickByTheLoupesButtons) {
  for (const auto& [button, takes] : {std::pair{Qt::LeftButton, true}, {Qt::RightButton, false}}) {
    form->UpdateFromColor(clWhite);
    StartKeyboardPick();
    ASSERT_TRUE(LoupeShown());
    QTest::mousePress(Loupe(), button, Qt::NoModifier, QPoint(-40, -40));
    QApplication::processEvents();
    EXPECT_FALSE(LoupeShown());
    EXPECT_EQ(form->leWord->Text(), std::to_string(takes ? kPicked : clWhite));
  }
}

TEST_F(LoupeTest, UnreadableScreenTurnsTheKeyIntoThePortalsPick) {
  fakes.screen.readsDirectly = false;
  StartKeyboardPick();
  EXPECT_EQ(Loupe(), nullptr);
  EXPECT_EQ(fakes.pickPointer.holds, 0);
  EXPECT_EQ(fakes.screen.readAt.size(), 1u);
  EXPECT_EQ(form->leWord->Text(), std::to_string(kPicked));
}

TEST_F(LoupeTest, RefusedHoldIsReportedAndChangesNothing) {
  auto* app = static_cast<PickerApplication*>(qApp);
  std::vector<std::string> errors;
  app->SetErrorReporter([&](const std::string& message) { errors.push_back(message); });
  fakes.pickPointer.holdable = false;
  StartKeyboardPick();
  app->SetErrorReporter(nullptr);
  EXPECT_EQ(errors, (std::vector<std::string>{kPointerHeldText}));
  EXPECT_FALSE(LoupeShown());
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
  EXPECT_TRUE(fakes.screen.readAt.empty());
  EXPECT_EQ(form->leWord->Text(), "16777215");
  // Keys are the window's again.
  Key(QEvent::KeyPress, Qt::Key_Escape);
  EXPECT_FALSE(form->isVisible());
}

TEST_F(LoupeTest, SwatchOffersThePickAsAnAccessibleAction) {
  QAccessibleInterface* swatch = QAccessible::queryAccessibleInterface(form->PnlColor);
  ASSERT_NE(swatch, nullptr);
  ASSERT_NE(swatch->actionInterface(), nullptr);
  const QStringList actions = swatch->actionInterface()->actionNames();
  ASSERT_TRUE(actions.contains("Pick")) << actions.join(",").toStdString();
  EXPECT_EQ(swatch->actionInterface()->keyBindingsForAction("Pick"),
            QStringList{QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_P).toString()});
  swatch->actionInterface()->doAction("Pick");
  EXPECT_TRUE(QTest::qWaitFor([this] { return LoupeShown(); }, 2000));
  Key(QEvent::KeyPress, Qt::Key_Escape);
}

TEST_F(LoupeTest, SpokenNameThrottledWithTheLastColourWinning) {
  Press(Qt::ShiftModifier);
  QApplication::processEvents();
  ASSERT_TRUE(LoupeShown());
  const QString first = Loupe()->accessibleName();
  // Quick changes: the name waits, then shows the last colour.
  for (TColor c : {RgbColor(1, 2, 3), RgbColor(4, 5, 6), RgbColor(7, 8, 9)}) {
    fakes.screen.blockPixel = c;
    Move({300 + c % 7, 200}, Qt::ShiftModifier);
  }
  EXPECT_EQ(Loupe()->accessibleName(), first);
  const QString last = QString::fromStdString(SpokenColourValue({7, 8, 9}));
  EXPECT_TRUE(QTest::qWaitFor([&] { return Loupe()->accessibleName() == last; },
                              LoupeWindow::kTellIntervalMs * 4));
  Release();
}

}  // namespace
}  // namespace picker::testing
