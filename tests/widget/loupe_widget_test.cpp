// Aiming the pick through the main window over fake services: the loupe only while Shift
// is held during a drag, Shift+arrows as device-pixel steps, the keyboard pick and its
// endings, the portal's pick where the screen cannot be read, a refused hold.
#include <qpa/qwindowsysteminterface.h>

#include <QAccessible>
#include <QAccessibleInterface>
#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QScreen>
#include <QShortcut>
#include <QTest>
#include <QWheelEvent>
#include <cmath>

#include "picker/application.h"
#include "picker/screenpick.h"
#include "picker/widgets/colourswatch.h"
#include "picker/widgets/loupewindow.h"
#include "support/mainform_fixture.h"
#include "support/widget_probes.h"

namespace picker::testing {
namespace {

// 0x336699 holds red 0x99, green 0x66, blue 0x33.
constexpr TColor kBlockCentre = 0x336699;
constexpr TColor kPicked = RgbColor(255, 127, 0);
// A colour whose spoken name is known: the swatch speaks it the same way.
constexpr TColor kOrange = RgbColor(255, 128, 0);
const std::string kOrangeName = "#FF8000, red 255, green 128, blue 0, near dark orange";

// A frame of the loupe's drawing and some.
constexpr int kFrameMs = 40;

// The loupe's squares for the device pixels: 8 logical pixels each inside a 1-pixel border,
// 15 across, so the centre pixel's square starts at 1 + 7 * 8 and the corner's at 1. The
// fake screen's corner pixel, 7 left of and 7 above the centre.
constexpr QRect kCentreSquare(57, 57, 8, 8);
constexpr QRect kCornerSquare(1, 1, 8, 8);
constexpr QRgb kCornerPixel = qRgb(93, 93, 7);

// The pixels of `square` in `image` that differ from a square of `inside` whose outer
// ring is `ring`, as "x,y".
std::vector<std::string> Unlike(const QImage& image, QRect square, QRgb inside, QRgb ring) {
  std::vector<std::string> unlike;
  for (int y = square.top(); y <= square.bottom(); ++y) {
    for (int x = square.left(); x <= square.right(); ++x) {
      const bool onRing =
          x == square.left() || x == square.right() || y == square.top() || y == square.bottom();
      if ((image.pixel(x, y) & 0xFFFFFF) != ((onRing ? ring : inside) & 0xFFFFFF)) {
        unlike.push_back(std::to_string(x) + "," + std::to_string(y));
      }
    }
  }
  return unlike;
}

class LoupeTest : public MainFormTest {
 protected:
  void SetUp() override {
    MainFormTest::SetUp();
    fakes.screen.cursor = QPoint(300, 200);
    fakes.screen.pixel = kPicked;
    fakes.screen.blockPixel = kBlockCentre;
  }
  // Lets the events run and the loupe's frame pass: the loupe draws a move at once, or
  // at the end of the frame of the draw before it.
  static void Settle() {
    QApplication::processEvents();
    QTest::qWait(kFrameMs);
  }
  void Press(Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::mousePress(Swatch(), Qt::LeftButton, modifiers, QPoint(5, 5));
    Settle();
  }
  // A move of the pointer while the button pressed on the swatch is held.
  void Move(QPoint to, Qt::KeyboardModifiers modifiers) {
    fakes.screen.cursor = to;
    QMouseEvent move(QEvent::MouseMove, QPointF(to - Swatch()->mapToGlobal(QPoint())), QPointF(to),
                     Qt::NoButton, Qt::LeftButton, modifiers);
    QApplication::sendEvent(Swatch(), &move);
    Settle();
  }
  void Release() {
    QTest::mouseRelease(Swatch(), Qt::LeftButton, {}, QPoint(5, 5));
    Settle();
  }
  // A key as the window's focused control receives it (through every event filter).
  void Key(QEvent::Type type, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : form.get();
    QKeyEvent event(type, key, modifiers);
    QApplication::sendEvent(target, &event);
    Settle();
  }
  // Ctrl+Shift+P, the window's key for a pick from the keyboard.
  void StartKeyboardPick() {
    QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : form.get();
    QTest::keyClick(target, Qt::Key_P, Qt::ControlModifier | Qt::ShiftModifier);
    Settle();
  }
  // The loupe: the program's window of that name, none before its first use.
  QWidget* Loupe() const { return TopLevelNamed("Loupe"); }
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
  EXPECT_EQ(Edit("leWord")->Text(), std::to_string(kPicked));
  EXPECT_EQ(Loupe(), nullptr);
}

TEST_F(LoupeTest, ShiftShowsTheBlockAroundTheHotSpotAndHidesWithIt) {
  fakes.screen.blockPixel = kOrange;
  Press();
  Move({310, 210}, Qt::NoModifier);
  Key(QEvent::KeyPress, Qt::Key_Shift, Qt::ShiftModifier);
  ASSERT_TRUE(LoupeShown());
  EXPECT_EQ(fakes.screen.blocksAt.back(), QPoint(310, 210));
  // The whole block, 7 pixels each way, the centre colour's two texts under it, and its
  // contrast as text on the current colour (white).
  EXPECT_EQ(Unlike(OnScreen(Loupe()), kCornerSquare, kCornerPixel, kCornerPixel),
            std::vector<std::string>{});
  EXPECT_EQ(DrawnTexts(Loupe()).Texts(),
            (QStringList{"#FF8000;", "R=255,G=128,B=000", "2.51:1 \u00B7 Lc 48"}));
  EXPECT_EQ(Loupe()->accessibleName().toStdString(), kOrangeName);
  EXPECT_EQ(Loupe()->accessibleDescription().toStdString(), "contrast 2.51 to 1, Lc 48");
  // Beside the hot spot, 16 pixels right and down, not on it (the offscreen screen is not
  // scaled).
  EXPECT_FALSE(Loupe()->geometry().contains(QPoint(310, 210)));
  EXPECT_EQ(Loupe()->pos(), QPoint(326, 226));

  // A jump under the loupe: it moves off at once, and reads once the windows it uncovered
  // had time to draw themselves (it never shows itself).
  const std::size_t before = fakes.screen.blocksAt.size();
  Move({400, 300}, Qt::ShiftModifier);
  EXPECT_EQ(Loupe()->pos(), QPoint(416, 316));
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
  EXPECT_EQ(Loupe()->pos(), QPoint(616, 116));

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
  EXPECT_EQ(Edit("leWord")->Text(), std::to_string(kPicked));
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST_F(LoupeTest, LoupeAsksForNoShadowBeforeItsWindowIsMade) {
  // The window's visual decides on a compositor's shadow; the loupe asks once, for good.
  Press(Qt::ShiftModifier);
  Move({310, 210}, Qt::ShiftModifier);
  ASSERT_TRUE(LoupeShown());
  Key(QEvent::KeyRelease, Qt::Key_Shift);
  Move({320, 210}, Qt::ShiftModifier);
  ASSERT_TRUE(LoupeShown());
  Release();
  EXPECT_EQ(fakes.frames.unshadowed, std::vector<QWidget*>{Loupe()});
  EXPECT_EQ(fakes.frames.unshadowedBeforeMade, std::vector<bool>{true});
}

TEST_F(LoupeTest, ShiftArrowsStepOneDevicePixelAndLeaveTheFieldsAlone) {
  Edit("leR")->setFocus();
  const std::string before = Edit("leR")->Text();
  Press(Qt::ShiftModifier);
  ASSERT_TRUE(LoupeShown());
  Key(QEvent::KeyPress, Qt::Key_Right, Qt::ShiftModifier);
  Key(QEvent::KeyPress, Qt::Key_Down, Qt::ShiftModifier);
  Key(QEvent::KeyPress, Qt::Key_Left, Qt::ShiftModifier | Qt::ControlModifier);
  EXPECT_EQ(fakes.pickPointer.moves, (std::vector<QPoint>{{1, 0}, {0, 1}, {-10, 0}}));
  EXPECT_EQ(Edit("leR")->Text(), before);
  Release();
}

TEST_F(LoupeTest, KeyboardPickTakesWithEnterSpaceAndLeavesWithEsc) {
  Edit("leH")->setFocus();
  const struct {
    int key;
    bool takes;
  } endings[] = {{Qt::Key_Return, true}, {Qt::Key_Space, true}, {Qt::Key_Escape, false}};
  for (const auto& ending : endings) {
    TakeFromScreen(clWhite);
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
    EXPECT_EQ(Edit("leWord")->Text(), std::to_string(ending.takes ? kPicked : clWhite))
        << ending.key;
  }
  EXPECT_EQ(fakes.pickPointer.moves.size(), 6u);
  // After the pick, Esc closes the window as before.
  Key(QEvent::KeyPress, Qt::Key_Escape);
  EXPECT_FALSE(form->isVisible());
}

TEST_F(LoupeTest, KeyboardPickByTheLoupesButtons) {
  for (const auto& [button, takes] : {std::pair{Qt::LeftButton, true}, {Qt::RightButton, false}}) {
    TakeFromScreen(clWhite);
    StartKeyboardPick();
    ASSERT_TRUE(LoupeShown());
    QTest::mousePress(Loupe(), button, Qt::NoModifier, QPoint(-40, -40));
    QApplication::processEvents();
    QTest::mouseRelease(Loupe(), button, Qt::NoModifier, QPoint(-40, -40));
    EXPECT_FALSE(LoupeShown());
    EXPECT_EQ(Edit("leWord")->Text(), std::to_string(takes ? kPicked : clWhite));
  }
}

TEST_F(LoupeTest, UnreadableScreenTurnsTheKeyIntoThePortalsPick) {
  fakes.screen.readsDirectly = false;
  StartKeyboardPick();
  EXPECT_EQ(Loupe(), nullptr);
  EXPECT_EQ(fakes.pickPointer.holds, 0);
  EXPECT_EQ(fakes.screen.readAt.size(), 1u);
  EXPECT_EQ(Edit("leWord")->Text(), std::to_string(kPicked));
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
  EXPECT_EQ(Edit("leWord")->Text(), "16777215");
  // Keys are the window's again.
  Key(QEvent::KeyPress, Qt::Key_Escape);
  EXPECT_FALSE(form->isVisible());
}

TEST_F(LoupeTest, SwatchOffersThePickAsAnAccessibleAction) {
  QAccessibleInterface* swatch = QAccessible::queryAccessibleInterface(Swatch());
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
  int x = 300;
  for (TColor c : {RgbColor(1, 2, 3), RgbColor(4, 5, 6), kOrange}) {
    fakes.screen.blockPixel = c;
    Move({++x, 200}, Qt::ShiftModifier);
  }
  EXPECT_EQ(Loupe()->accessibleName(), first);
  EXPECT_TRUE(QTest::qWaitFor(
      [&] { return Loupe()->accessibleName().toStdString() == kOrangeName; }, 1000));
  // A drag's loupe is heard by its name alone: the window's notices stay silent.
  EXPECT_EQ(Announced(), "");
  Release();
}

// The wheel while the loupe shows turns its magnification: fewer, larger squares away
// from the user, more, smaller ones toward, the loupe the same size and the framed
// pixel the one taken. The block read is as wide as the squares shown.
TEST_F(LoupeTest, WheelTurnsTheMagnificationAndTheReleaseTakesTheFramedPixel) {
  fakes.screen.blockPixel = kOrange;
  Press(Qt::ShiftModifier);
  ASSERT_TRUE(LoupeShown());
  const QSize size = Loupe()->size();
  const struct {
    int eighths;
    int radius, cell;
  } turns[] = {{120, 4, 12}, {120, 2, 24}, {-360, 9, 6}, {-60, 9, 6}, {-60, 11, 5}, {120, 9, 6}};
  for (const auto& turn : turns) {
    SCOPED_TRACE(turn.eighths);
    QWheelEvent wheel(QPointF(5, 5), Swatch()->mapToGlobal(QPointF(5, 5)), QPoint(),
                      QPoint(0, turn.eighths), Qt::LeftButton, Qt::ShiftModifier, Qt::NoScrollPhase,
                      false);
    QApplication::sendEvent(Swatch(), &wheel);
    Settle();
    EXPECT_EQ(Loupe()->size(), size);
    const LoupeZoom zoom{turn.radius, turn.cell};
    const Rect c = LoupeCellRect(0, 0, zoom);
    const Rect corner = LoupeCellRect(-turn.radius, -turn.radius, zoom);
    const QImage image = OnScreen(Loupe());
    EXPECT_EQ(Unlike(image, QRect(c.left + 1, c.top + 1, c.width - 2, c.height - 2),
                     qRgb(255, 128, 0), qRgb(255, 128, 0)),
              std::vector<std::string>{});
    const QRgb cornerPixel = qRgb(100 - turn.radius, 100 - turn.radius, 7);
    EXPECT_EQ(Unlike(image, QRect(corner.left, corner.top, corner.width, corner.height),
                     cornerPixel, cornerPixel),
              std::vector<std::string>{});
  }
  Release();
  EXPECT_FALSE(LoupeShown());
  EXPECT_EQ(Edit("leWord")->Text(), std::to_string(kPicked));
}

// The centre pixel's square is framed so that the frame shows against it: black around a
// light pixel, white around a dark one. No other square is framed.
// A long contrast line ("3.54:1 AA large · Lc 63" for grey 136 on white) is drawn whole
// inside the border: the white band of the third line keeps its two outer columns clear.
TEST_F(LoupeTest, LongContrastLineDrawnWholeInsideTheBorder) {
  fakes.screen.blockPixel = RgbColor(136, 136, 136);
  Press(Qt::ShiftModifier);
  ASSERT_TRUE(LoupeShown());
  ASSERT_EQ(DrawnTexts(Loupe()).Texts().value(2), "3.54:1 AA large \u00B7 Lc 63");
  const QImage image = OnScreen(Loupe());
  const int top = kLoupeWidth + 2 * kLoupeTextLine;
  int inked = 0;
  for (int y = top; y < top + kLoupeTextLine; ++y) {
    for (const int x : {kLoupeBorder, kLoupeBorder + 1, kLoupeWidth - kLoupeBorder - 2,
                        kLoupeWidth - kLoupeBorder - 1}) {
      EXPECT_EQ(image.pixel(x, y) & 0xFFFFFF, 0xFFFFFFu) << x << "," << y;
    }
    for (int x = kLoupeBorder; x < kLoupeWidth - kLoupeBorder; ++x) {
      if (qGray(image.pixel(x, y)) < 128) ++inked;
    }
  }
  EXPECT_GT(inked, 40) << "the line is drawn";
  Release();
}

TEST_F(LoupeTest, CentreSquareIsFramedInTheColourThatShowsAgainstIt) {
  const QRgb black = qRgb(0, 0, 0), white = qRgb(255, 255, 255);
  const struct {
    const char* name;
    TColor centre;
    QRgb frame;
  } cases[] = {
      {"light centre: black frame", RgbColor(250, 240, 200), black},
      {"mid grey 128: black frame", RgbColor(128, 128, 128), black},
      {"grey 127: white frame", RgbColor(127, 127, 127), white},
      {"dark centre: white frame", RgbColor(20, 30, 60), white},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    fakes.screen.blockPixel = c.centre;
    Press(Qt::ShiftModifier);
    ASSERT_TRUE(LoupeShown());
    const QImage image = OnScreen(Loupe());
    const QRgb centre = qRgb(RedOf(c.centre), GreenOf(c.centre), BlueOf(c.centre));
    EXPECT_EQ(Unlike(image, kCentreSquare, centre, c.frame), std::vector<std::string>{});
    EXPECT_EQ(Unlike(image, kCornerSquare, kCornerPixel, kCornerPixel), std::vector<std::string>{});
    Release();
  }
}

// A move during the drag shows the new pixels on the screen, not only in the loupe's next
// fresh paint.
TEST_F(LoupeTest, MoveShowsTheNewPixelsOnTheScreen) {
  const QRgb black = qRgb(0, 0, 0);
  fakes.screen.blockPixel = RgbColor(250, 240, 200);
  Press(Qt::ShiftModifier);
  ASSERT_TRUE(LoupeShown());
  EXPECT_EQ(Unlike(OnScreen(Loupe()), kCentreSquare, qRgb(250, 240, 200), black),
            std::vector<std::string>{});
  fakes.screen.blockPixel = RgbColor(200, 250, 240);
  Move({301, 200}, Qt::ShiftModifier);
  EXPECT_EQ(Unlike(OnScreen(Loupe()), kCentreSquare, qRgb(200, 250, 240), black),
            std::vector<std::string>{});
  Release();
}

TEST_F(LoupeTest, MoveRepaintsWhatChangedAndKeepsTheRestOnTheScreen) {
  // The lines under the squares, as the screen shows them.
  const QRect textLines(1, 122, 120, 42);
  auto lines = [&] { return OnScreen(Loupe()).copy(textLines); };
  fakes.screen.blockPixel = kOrange;
  fakes.screen.aroundPixel = RgbColor(10, 20, 30);
  Press(Qt::ShiftModifier);
  ASSERT_TRUE(LoupeShown());
  const QImage orangeLines = lines();
  // Other pixels around the same centre colour: the squares change, the texts stay.
  fakes.screen.aroundPixel = RgbColor(200, 100, 50);
  Move({301, 200}, Qt::ShiftModifier);
  EXPECT_EQ(Unlike(OnScreen(Loupe()), kCornerSquare, qRgb(200, 100, 50), qRgb(200, 100, 50)),
            std::vector<std::string>{});
  EXPECT_EQ(lines(), orangeLines);
  EXPECT_EQ(DrawnTexts(Loupe()).Texts(),
            (QStringList{"#FF8000;", "R=255,G=128,B=000", "2.51:1 \u00B7 Lc 48"}));
  // Another centre colour, the same pixels around it: the texts change on the screen.
  fakes.screen.blockPixel = kBlockCentre;
  Move({302, 200}, Qt::ShiftModifier);
  EXPECT_NE(lines(), orangeLines);
  EXPECT_EQ(Unlike(OnScreen(Loupe()), kCornerSquare, qRgb(200, 100, 50), qRgb(200, 100, 50)),
            std::vector<std::string>{});
  // Back to the first centre: the same lines as before, drawn anew.
  fakes.screen.blockPixel = kOrange;
  Move({303, 200}, Qt::ShiftModifier);
  EXPECT_EQ(lines(), orangeLines);
  Release();
}

// While the colour under the aim changes every few milliseconds, assistive technology
// hears a name once every 250 ms: about 4 times in a second.
TEST_F(LoupeTest, ChangingColourIsToldAboutFourTimesASecond) {
  StartKeyboardPick();
  ASSERT_TRUE(LoupeShown());
  std::string announced = Announced();
  QString named = Loupe()->accessibleName();
  ASSERT_FALSE(announced.empty());
  int told = 0, renamed = 0;
  QElapsedTimer clock;
  clock.start();
  for (int i = 1; clock.elapsed() < 1000; ++i) {
    fakes.screen.blockPixel =
        RgbColor(static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(i >> 8), 9);
    Key(QEvent::KeyPress, i % 2 ? Qt::Key_Right : Qt::Key_Left);
    QTest::qWait(3);
    if (Announced() != announced) {
      announced = Announced();
      ++told;
    }
    if (Loupe()->accessibleName() != named) {
      named = Loupe()->accessibleName();
      ++renamed;
    }
  }
  Key(QEvent::KeyPress, Qt::Key_Escape);
  // 250 ms apart: 3 or 4 after the first, as the timers fall; 100 ms would give 9 or 10.
  EXPECT_GE(told, 3);
  EXPECT_LE(told, 5);
  EXPECT_EQ(renamed, told);
}

// A Shift+arrow step moves the pointer by one device pixel whatever the desktop's scale.
// Run at scale 2 as well (a test entry of its own), where a logical pixel is two device
// pixels: the loupe stands in logical pixels, the pixels read in device pixels.
TEST_F(LoupeTest, ShiftArrowStepIsOneDevicePixelAtTheScreensScale) {
  const double ratio = form->windowHandle()->devicePixelRatio();
  if (qEnvironmentVariableIsSet("QT_SCALE_FACTOR")) {
    ASSERT_EQ(ratio, qEnvironmentVariable("QT_SCALE_FACTOR").toDouble()) << "not scaled";
  }
  const auto besideHotSpot = [ratio](QPoint device) {
    return QPoint(static_cast<int>(std::floor(device.x() / ratio)) + 16,
                  static_cast<int>(std::floor(device.y() / ratio)) + 16);
  };
  fakes.pickPointer.cursor = &fakes.screen.cursor;
  Press(Qt::ShiftModifier);
  ASSERT_TRUE(LoupeShown());
  ASSERT_EQ(fakes.screen.blocksAt.back(), QPoint(300, 200));
  EXPECT_EQ(Loupe()->pos(), besideHotSpot({300, 200}));
  Key(QEvent::KeyPress, Qt::Key_Right, Qt::ShiftModifier);
  EXPECT_EQ(fakes.pickPointer.moves, (std::vector<QPoint>{{1, 0}}));
  EXPECT_EQ(fakes.screen.blocksAt.back(), QPoint(301, 200));
  EXPECT_EQ(Loupe()->pos(), besideHotSpot({301, 200}));
  Key(QEvent::KeyPress, Qt::Key_Down, Qt::ShiftModifier | Qt::ControlModifier);
  EXPECT_EQ(fakes.pickPointer.moves.back(), QPoint(0, 10));
  EXPECT_EQ(fakes.screen.blocksAt.back(), QPoint(301, 210));
  Release();
  EXPECT_EQ(fakes.screen.readAt, (std::vector<QPoint>{{301, 210}}));
}

// While the keyboard aims, the window's notices speak the colour under the aim (a screen
// reader does not follow the name of a window that takes no focus), and with it, as the
// notice's description, its contrast on the current colour (white).
TEST_F(LoupeTest, KeyboardPickSpeaksTheColourUnderTheAim) {
  fakes.screen.blockPixel = kOrange;
  StartKeyboardPick();
  ASSERT_TRUE(LoupeShown());
  EXPECT_EQ(Announced(), kOrangeName);
  EXPECT_EQ(DescriptionOf(Notices()).toStdString(), "contrast 2.51 to 1, Lc 48");
  EXPECT_EQ(Loupe()->accessibleName().toStdString(), kOrangeName);
  fakes.screen.blockPixel = RgbColor(0x77, 0x77, 0x77);
  Key(QEvent::KeyPress, Qt::Key_Right);
  const std::string grey = "#777777, red 119, green 119, blue 119, near grey";
  EXPECT_TRUE(QTest::qWaitFor([&] { return Announced() == grey; }, 1000)) << Announced();
  EXPECT_EQ(DescriptionOf(Notices()).toStdString(), "contrast 4.47 to 1, AA large, Lc 71");
  EXPECT_EQ(Loupe()->accessibleName().toStdString(), grey);
  Key(QEvent::KeyPress, Qt::Key_Escape);
  // The window's next notice (the copy of a pick that copies) is its own text alone: the
  // contrast does not linger.
  form->StartKeyboardPick(TMainForm::PickThen::kTakeAndCopyHex);
  ASSERT_TRUE(LoupeShown());
  Key(QEvent::KeyPress, Qt::Key_Return);
  EXPECT_TRUE(QTest::qWaitFor([&] { return Announced() == "Copied #ff7f00"; }, 2000))
      << Announced();
  EXPECT_EQ(DescriptionOf(Notices()).toStdString(), "");
}

// A screen whose geometry changes under a pointer that stays still (a monitor's mode
// changed, a panel resized): the loupe is placed again against the screen's new edges.
TEST_F(LoupeTest, LoupeIsPlacedAgainWhenTheScreenChangesUnderAStillPointer) {
  QScreen* screen = QGuiApplication::primaryScreen();
  const QRect geometry = screen->geometry(), available = screen->availableGeometry();
  const auto resize = [screen](QRect to, QRect free) {
    QWindowSystemInterface::handleScreenGeometryChange(screen, to, free);
    QWindowSystemInterface::flushWindowSystemEvents();
  };
  Press(Qt::ShiftModifier);
  ASSERT_TRUE(LoupeShown());
  ASSERT_EQ(Loupe()->pos(), QPoint(316, 216));
  // 400 x 300: no room right of the hot spot (300 + 16 + 122) nor below it (200 + 16 + 165).
  resize(QRect(0, 0, 400, 300), QRect(0, 0, 400, 300));
  EXPECT_TRUE(QTest::qWaitFor([&] { return Loupe()->pos() == QPoint(162, 19); }, 2000))
      << Loupe()->pos().x() << "," << Loupe()->pos().y();
  resize(geometry, available);
  EXPECT_TRUE(QTest::qWaitFor([&] { return Loupe()->pos() == QPoint(316, 216); }, 2000));
  EXPECT_EQ(fakes.screen.cursor, QPoint(300, 200));
  Release();
}

}  // namespace
}  // namespace picker::testing
