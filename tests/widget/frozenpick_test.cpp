// The pick over frozen pictures of the outputs, through the main window over fake
// services whose capture is a test pattern: one window per output, on its output, the
// exact device pixel at fractional positions, the loupe's squares, steps, the wheel, the
// keyboard pick, the endings that keep the colour, a lost focus, a failed capture. Run
// on one screen of scale 1 and on two outputs of scales 2 and 1.
#include <qpa/qwindowsysteminterface.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QEnterEvent>
#include <QKeyEvent>
#include <QScreen>
#include <QTest>
#include <QWheelEvent>
#include <cmath>
#include <cstdlib>
#include <functional>

#include "colour/colourforms.h"
#include "picker/core/loupe.h"
#include "picker/widgets/frozenscreen.h"
#include "support/mainform_fixture.h"
#include "support/widget_probes.h"

namespace picker::testing {
namespace {

constexpr TColor kBefore = RgbColor(1, 2, 3);
constexpr int kSettleMs = 40;

// The test pattern: every device pixel of every output its own colour (x and y in red
// and green, the rest of both and the output's number in blue).
QRgb PatternPixel(int output, int x, int y) {
  return qRgb(x & 0xFF, y & 0xFF, (output << 6) | ((x >> 8) << 3) | (y >> 8));
}
TColor PatternColour(int output, int x, int y) {
  const QRgb p = PatternPixel(output, x, y);
  return RgbColor(static_cast<std::uint8_t>(qRed(p)), static_cast<std::uint8_t>(qGreen(p)),
                  static_cast<std::uint8_t>(qBlue(p)));
}

// Every screen captured at its device resolution, as a capture source gives it.
ScreenCapture PatternCapture() {
  ScreenCapture capture;
  int output = 0;
  for (QScreen* screen : QGuiApplication::screens()) {
    const QSize device = (QSizeF(screen->geometry().size()) * screen->devicePixelRatio()).toSize();
    QImage pixels(device, QImage::Format_RGB32);
    for (int y = 0; y < device.height(); ++y) {
      auto* line = reinterpret_cast<QRgb*>(pixels.scanLine(y));
      for (int x = 0; x < device.width(); ++x) line[x] = PatternPixel(output, x, y);
    }
    capture.outputs.push_back({screen->name(), screen->geometry(), pixels});
    ++output;
  }
  return capture;
}

class FrozenPickTest : public MainFormTest {
 protected:
  void SetUp() override {
    MainFormTest::SetUp();
    fakes.screen.readsDirectly = false;
    fakes.screen.capture = PatternCapture();
    fakes.screen.pixel = RgbColor(9, 9, 9);  // the portal's answer, where it is asked
    SetColour(kBefore);
  }
  // Takes `colour` through the portal's pick, the capture off for that click.
  void SetColour(TColor colour) {
    fakes.screen.captures = false;
    TakeFromScreen(colour);
    fakes.screen.captures = true;
  }
  void TearDown() override {
    MainFormTest::TearDown();
    QApplication::processEvents();
  }
  static void Settle() {
    QApplication::processEvents();
    QTest::qWait(kSettleMs);
  }
  // The frozen windows that show, in the order of the screens.
  static std::vector<FrozenScreen*> Frozen() {
    std::vector<FrozenScreen*> shown;
    for (QScreen* screen : QGuiApplication::screens()) {
      for (QWidget* window : QApplication::topLevelWidgets()) {
        auto* frozen = dynamic_cast<FrozenScreen*>(window);
        if (frozen && frozen->isVisible() && frozen->ScreenName() == screen->name()) {
          shown.push_back(frozen);
        }
      }
    }
    return shown;
  }
  // The output `index`'s frozen window.
  static FrozenScreen* FrozenOn(std::size_t index) {
    const std::vector<FrozenScreen*> shown = Frozen();
    return index < shown.size() ? shown[index] : nullptr;
  }
  static std::size_t Outputs() { return QGuiApplication::screens().size(); }
  // The ratio of device to logical pixels of output `index`.
  static double Ratio(std::size_t index) {
    return QGuiApplication::screens()[index]->devicePixelRatio();
  }
  void Press(Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::mousePress(Swatch(), Qt::LeftButton, modifiers, QPoint(5, 5));
    Settle();
  }
  void Release() {
    QTest::mouseRelease(Swatch(), Qt::LeftButton, {}, QPoint(5, 5));
    QApplication::processEvents();
  }
  // What the compositor tells a frozen window of the pointer, as the display's own events:
  // it came in at `at`, or moved to it.
  static void Enter(QWidget* window, QPointF at) {
    QWindowSystemInterface::handleEnterEvent<QWindowSystemInterface::SynchronousDelivery>(
        window->windowHandle(), at, window->mapToGlobal(at));
  }
  static void MoveOver(QWidget* window, QPointF at) {
    QWindowSystemInterface::handleMouseEvent<QWindowSystemInterface::SynchronousDelivery>(
        window->windowHandle(), at, window->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
        QEvent::MouseMove);
    Settle();
  }
  static void Click(QWidget* window, QPointF at, Qt::MouseButton button) {
    QMouseEvent press(QEvent::MouseButtonPress, at, window->mapToGlobal(at), button, button,
                      Qt::NoModifier);
    QApplication::sendEvent(window, &press);
    QApplication::processEvents();
  }
  static void Wheel(QWidget* window, QPointF at, int eighths) {
    QWheelEvent wheel(at, window->mapToGlobal(at), QPoint(), QPoint(0, eighths), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(window, &wheel);
    Settle();
  }
  // A key to whichever window has the focus.
  void Key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : form.get();
    QKeyEvent press(QEvent::KeyPress, key, modifiers);
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers);
    QApplication::sendEvent(target, &release);
    Settle();
  }
  void StartKeyboardPick() {
    QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : form.get();
    QTest::keyClick(target, Qt::Key_P, Qt::ControlModifier | Qt::ShiftModifier);
    Settle();
  }
  std::string Word() const { return Edit("leWord")->Text(); }
  // The pattern's pixel under the swatch's point where Release lets go, `dx` device pixels
  // to its right.
  TColor SwatchReleasePixel(int dx = 0) const {
    const QPoint at = Swatch()->mapToGlobal(QPoint(5, 5));
    for (std::size_t i = 0; i < Outputs(); ++i) {
      const QRect area = QGuiApplication::screens()[i]->geometry();
      if (!area.contains(at)) continue;
      return PatternColour(static_cast<int>(i),
                           static_cast<int>(std::floor((at.x() - area.x()) * Ratio(i))) + dx,
                           static_cast<int>(std::floor((at.y() - area.y()) * Ratio(i))));
    }
    ADD_FAILURE() << "the swatch is on no screen";
    return kBefore;
  }
  static bool FrozenGone() { return Frozen().empty(); }
  // The loupe inside the aimed output's window.
  static QWidget* Loupe() {
    for (FrozenScreen* frozen : Frozen()) {
      if (auto* loupe = frozen->findChild<QWidget*>("Loupe"); loupe && loupe->isVisible()) {
        return loupe;
      }
    }
    return nullptr;
  }
  // The colour the loupe shows in the middle of its square for the pixel `dx`, `dy` from
  // the framed one, at magnification `zoom`.
  static QRgb SquareColour(QWidget* loupe, int dx, int dy, const LoupeZoom& zoom) {
    const QImage image = loupe->grab().toImage();
    const Rect square = LoupeCellRect(dx, dy, zoom);
    const double ratio = image.devicePixelRatio();
    return image.pixel(static_cast<int>((square.left + square.width / 2) * ratio),
                       static_cast<int>((square.top + square.height / 2) * ratio)) &
           0xFFFFFF;
  }
};

TEST_F(FrozenPickTest, PressShowsEachOutputsPictureFullScreenOnItsOutput) {
  // The run on several outputs says their scales: a setup that gave other screens fails.
  if (const char* scales = std::getenv("PICKER_TEST_SCALES")) {
    QStringList have;
    for (QScreen* screen : QGuiApplication::screens()) {
      have << QString::number(screen->devicePixelRatio());
    }
    ASSERT_EQ(have.join(",").toStdString(), scales);
  }
  Press();
  const std::vector<FrozenScreen*> shown = Frozen();
  ASSERT_EQ(shown.size(), Outputs());
  for (std::size_t i = 0; i < shown.size(); ++i) {
    QScreen* screen = QGuiApplication::screens()[i];
    EXPECT_EQ(shown[i]->geometry(), screen->geometry()) << i;
    EXPECT_EQ(shown[i]->screen(), screen) << i;
    EXPECT_TRUE(shown[i]->isFullScreen()) << i;
    // Drawn 1:1: the window's device pixels are the picture's.
    const QImage drawn = shown[i]->grab().toImage();
    const QImage& picture = fakes.screen.capture.outputs[i].pixels;
    ASSERT_EQ(drawn.size(), picture.size()) << i;
    for (const QPoint p : {QPoint(0, 0), QPoint(picture.width() - 1, picture.height() - 1),
                           QPoint(picture.width() / 3, picture.height() / 2 + 1)}) {
      EXPECT_EQ(drawn.pixel(p) & 0xFFFFFF, picture.pixel(p) & 0xFFFFFF) << i << " at " << p.x();
    }
  }
  EXPECT_EQ(fakes.screen.captureRequests, 1);
  Release();
  Enter(shown.front(), QPointF(3, 3));
  Settle();
  EXPECT_TRUE(FrozenGone());
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

// The position the compositor tells at the release, with fractions, indexes the device
// pixel floor(position × ratio) of that output's picture.
TEST_F(FrozenPickTest, ReleaseTakesTheExactDevicePixelWhereTheCompositorTellsThePointer) {
  const struct {
    std::size_t output;
    QPointF at;
  } cases[] = {
      {0, {0, 0}},         {0, {100.5, 50.75}}, {0, {100.49, 50.2}},
      {0, {7.0, 401.999}}, {1, {0.5, 0.5}},     {1, {300.25, 200.75}},
  };
  for (const auto& c : cases) {
    if (c.output >= Outputs()) continue;
    SCOPED_TRACE(std::to_string(c.output) + " at " + std::to_string(c.at.x()) + "," +
                 std::to_string(c.at.y()));
    SetColour(kBefore);
    Press();
    Release();
    ASSERT_FALSE(FrozenGone());
    Enter(FrozenOn(c.output), c.at);
    Settle();
    const double ratio = Ratio(c.output);
    const int x = static_cast<int>(std::floor(c.at.x() * ratio));
    const int y = static_cast<int>(std::floor(c.at.y() * ratio));
    EXPECT_EQ(Word(), std::to_string(PatternColour(static_cast<int>(c.output), x, y)));
    EXPECT_TRUE(FrozenGone());
    EXPECT_TRUE(fakes.screen.readAt.empty()) << "the portal was asked";
  }
}

// Where the display hands the pointer to the picture that showed under it (XWayland), the
// drag's release reaches the picture, with its position: that pixel is taken, or, with
// Shift, aimed at.
TEST_F(FrozenPickTest, ReleaseThatReachesThePictureTakesItsPosition) {
  for (bool shift : {false, true}) {
    SCOPED_TRACE(shift);
    SetColour(kBefore);
    Press(shift ? Qt::ShiftModifier : Qt::NoModifier);
    QWidget* frozen = FrozenOn(0);
    ASSERT_NE(frozen, nullptr);
    const QPointF at(20.5, 30.75);
    QMouseEvent release(QEvent::MouseButtonRelease, at, frozen->mapToGlobal(at), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(frozen, &release);
    Settle();
    const double ratio = Ratio(0);
    const TColor there = PatternColour(0, static_cast<int>(std::floor(at.x() * ratio)),
                                       static_cast<int>(std::floor(at.y() * ratio)));
    if (shift) {
      EXPECT_FALSE(FrozenGone());
      Key(Qt::Key_Return);
    }
    EXPECT_EQ(Word(), std::to_string(there));
    EXPECT_TRUE(FrozenGone());
  }
}

TEST_F(FrozenPickTest, PositionToldLateLeavesThePictureForOneClick) {
  Press();
  Release();
  QTest::qWait(400);
  MoveOver(FrozenOn(0), QPointF(40.5, 30.5));
  EXPECT_FALSE(FrozenGone()) << "a later move took a pixel";
  EXPECT_EQ(Word(), std::to_string(kBefore));
  Click(FrozenOn(0), QPointF(60.5, 20.25), Qt::LeftButton);
  Settle();
  const double ratio = Ratio(0);
  EXPECT_EQ(Word(), std::to_string(PatternColour(0, static_cast<int>(std::floor(60.5 * ratio)),
                                                 static_cast<int>(std::floor(20.25 * ratio)))));
  EXPECT_TRUE(FrozenGone());
}

TEST_F(FrozenPickTest, EscRightClickAndLostFocusEndThePickKeepingTheColour) {
  const struct {
    const char* name;
    std::function<void()> end;
  } endings[] = {
      {"Esc", [this] { Key(Qt::Key_Escape); }},
      {"right click", [] { Click(FrozenOn(0), QPointF(5, 5), Qt::RightButton); }},
      {"focus to another program",
       [] {
         QWindowSystemInterface::handleWindowActivated(nullptr);
         QTest::qWait(400);
       }},
  };
  for (const auto& ending : endings) {
    SCOPED_TRACE(ending.name);
    for (bool shift : {false, true}) {
      Press(shift ? Qt::ShiftModifier : Qt::NoModifier);
      Release();
      ending.end();
      Settle();
      EXPECT_TRUE(FrozenGone()) << shift;
      EXPECT_EQ(Word(), std::to_string(kBefore)) << shift;
      EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr) << shift;
    }
    // Ctrl+Shift+P still starts a pick.
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    StartKeyboardPick();
    EXPECT_FALSE(FrozenGone());
    Key(Qt::Key_Escape);
    EXPECT_TRUE(FrozenGone());
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
  }
}

// With Shift during the drag the picture stays after the release with the loupe: its
// squares are the pattern's pixels around the aim, arrows step the program's cross-hair
// by device pixels, a pointer move puts it back, and Enter takes the framed pixel.
TEST_F(FrozenPickTest, ShiftLoupeShowsThePatternStepsAndTakesTheFramedPixel) {
  const std::size_t output = Outputs() - 1;
  Press(Qt::ShiftModifier);
  Release();
  FrozenScreen* frozen = FrozenOn(output);
  ASSERT_NE(frozen, nullptr);
  MoveOver(frozen, QPointF(200.5, 150.5));
  const double ratio = Ratio(output);
  Point aim{static_cast<int>(std::floor(200.5 * ratio)),
            static_cast<int>(std::floor(150.5 * ratio))};
  EXPECT_FALSE(FrozenGone()) << "the release took a pixel";
  QWidget* loupe = Loupe();
  ASSERT_NE(loupe, nullptr);
  const int o = static_cast<int>(output);
  for (const auto& [dx, dy] : {std::pair{0, 0}, {-7, -7}, {7, 7}, {3, -2}}) {
    EXPECT_EQ(SquareColour(loupe, dx, dy, kDefaultLoupeZoom),
              PatternPixel(o, aim.x + dx, aim.y + dy) & 0xFFFFFF)
        << dx << "," << dy;
  }
  EXPECT_EQ(DrawnTexts(loupe).Texts().mid(0, 2),
            (QStringList{QString::asprintf("#%02X%02X%02X;", aim.x & 0xFF, aim.y & 0xFF,
                                           qBlue(PatternPixel(o, aim.x, aim.y))),
                         QString::asprintf("R=%03d,G=%03d,B=%03d", aim.x & 0xFF, aim.y & 0xFF,
                                           qBlue(PatternPixel(o, aim.x, aim.y)))}));
  // Beside the aim, not on it.
  EXPECT_FALSE(loupe->geometry().contains(frozen->LogicalOf(aim)));

  Key(Qt::Key_Right, Qt::ShiftModifier);
  Key(Qt::Key_Right, Qt::ShiftModifier);
  Key(Qt::Key_Down, Qt::ShiftModifier);
  Key(Qt::Key_Left, Qt::ShiftModifier | Qt::ControlModifier);
  aim = {aim.x + 2 - 10, aim.y + 1};
  EXPECT_EQ(SquareColour(Loupe(), 0, 0, kDefaultLoupeZoom),
            PatternPixel(o, aim.x, aim.y) & 0xFFFFFF);
  EXPECT_EQ(Word(), std::to_string(kBefore));
  // A move puts the aim back under the pointer.
  MoveOver(frozen, QPointF(10.25, 20.75));
  aim = {static_cast<int>(std::floor(10.25 * ratio)), static_cast<int>(std::floor(20.75 * ratio))};
  Key(Qt::Key_Up);
  aim.y -= 1;
  Key(Qt::Key_Return);
  EXPECT_EQ(Word(), std::to_string(PatternColour(o, aim.x, aim.y)));
  EXPECT_TRUE(FrozenGone());
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

// Where the compositor tells the pictures nothing of the pointer after the release, the
// loupe waits in the first output's middle, a pixel nobody aimed at: Enter takes nothing
// until a position is told (then the pixel there) or a step aims from the middle; a click
// takes the pixel clicked.
TEST_F(FrozenPickTest, EnterTakesOnlyOnceThePointerOrAStepHasAimed) {
  const double ratio = Ratio(0);
  const auto device = [ratio](double at) { return static_cast<int>(std::floor(at * ratio)); };
  const QSize picture = (QSizeF(QGuiApplication::screens()[0]->geometry().size()) * ratio).toSize();
  const Point middle{picture.width() / 2, picture.height() / 2};
  struct Case {
    const char* name;
    std::function<void(FrozenScreen*)> aim;  // what the user does before Enter
    std::function<TColor()> taken;           // then what Enter or the click takes
  };
  const std::vector<Case> cases = {
      {"a move", [](FrozenScreen* f) { MoveOver(f, QPointF(40.5, 30.5)); },
       [&] { return PatternColour(0, device(40.5), device(30.5)); }},
      {"a step from the middle", [this](FrozenScreen*) { Key(Qt::Key_Right, Qt::ShiftModifier); },
       [&] { return PatternColour(0, middle.x + 1, middle.y); }},
      {"a click", [](FrozenScreen* f) { Click(f, QPointF(60.5, 20.25), Qt::LeftButton); },
       [&] { return PatternColour(0, device(60.5), device(20.25)); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetColour(kBefore);
    Press(Qt::ShiftModifier);
    Release();
    ASSERT_EQ(Frozen().size(), Outputs());
    ASSERT_NE(Loupe(), nullptr) << "the loupe waits in the middle";
    Key(Qt::Key_Return);
    Key(Qt::Key_Space);
    EXPECT_FALSE(FrozenGone()) << "Enter took a pixel nobody aimed at";
    EXPECT_EQ(Word(), std::to_string(kBefore));
    c.aim(FrozenOn(0));
    if (!FrozenGone()) Key(Qt::Key_Return);
    EXPECT_EQ(Word(), std::to_string(c.taken()));
    EXPECT_TRUE(FrozenGone());
  }
}

// Counts the paints a widget gets.
class PaintCount : public QObject {
 public:
  int paints = 0;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) ++paints;
    return false;
  }
};

// A quick hand's stream of moves over the picture draws the cross-hair and the loupe once
// a frame, not once a move, and the cross-hair ends on the last pixel aimed at.
TEST_F(FrozenPickTest, StreamOfMovesDrawsThePictureOncePerFrame) {
  Press(Qt::ShiftModifier);
  Release();
  FrozenScreen* frozen = FrozenOn(0);
  ASSERT_NE(frozen, nullptr);
  MoveOver(frozen, QPointF(300.5, 300.5));
  PaintCount count;
  frozen->installEventFilter(&count);
  constexpr int kMoves = 40;
  QElapsedTimer elapsed;
  elapsed.start();
  for (int i = 1; i <= kMoves; ++i) {
    QWindowSystemInterface::handleMouseEvent<QWindowSystemInterface::SynchronousDelivery>(
        frozen->windowHandle(), QPointF(300.5 + i, 300.5),
        frozen->mapToGlobal(QPointF(300 + i, 300)), Qt::NoButton, Qt::NoButton, QEvent::MouseMove);
    // The display's next event comes after the program has handled this one.
    QApplication::processEvents();
  }
  const qint64 frames = elapsed.elapsed() / 16 + 2;
  EXPECT_LE(count.paints, frames) << "paints for " << kMoves << " moves in " << elapsed.elapsed()
                                  << " ms";
  Settle();
  // The cross-hair's left arm, black, beside the last pixel aimed at.
  const QPoint at = frozen->LogicalOf(frozen->PixelAt(QPointF(300.5 + kMoves, 300.5)));
  const QImage shown = frozen->grab().toImage();
  const double ratio = shown.devicePixelRatio();
  EXPECT_EQ(shown.pixel(static_cast<int>((at.x() - 8) * ratio), static_cast<int>(at.y() * ratio)) &
                0xFFFFFF,
            0u);
  frozen->removeEventFilter(&count);
  Key(Qt::Key_Escape);
}

// The wheel over the loupe: fewer, larger squares or more, smaller ones, the loupe the
// same size, and the pick takes the framed pixel.
TEST_F(FrozenPickTest, WheelTurnsTheMagnificationAndTheFramedPixelIsTaken) {
  StartKeyboardPick();
  FrozenScreen* frozen = FrozenOn(0);
  ASSERT_NE(frozen, nullptr);
  MoveOver(frozen, QPointF(300.5, 200.5));
  const double ratio = Ratio(0);
  const Point aim{static_cast<int>(std::floor(300.5 * ratio)),
                  static_cast<int>(std::floor(200.5 * ratio))};
  ASSERT_NE(Loupe(), nullptr);
  const QSize size = Loupe()->size();
  const struct {
    int eighths;
    LoupeZoom zoom;
  } turns[] = {{120, {4, 12}}, {240, {1, 40}}, {120, {1, 40}}, {-360, {7, 8}},
               {-120, {9, 6}}, {-60, {9, 6}},  {-60, {11, 5}}, {-480, {14, 4}}};
  for (const auto& turn : turns) {
    SCOPED_TRACE(turn.eighths);
    Wheel(frozen, QPointF(300.5, 200.5), turn.eighths);
    QWidget* loupe = Loupe();
    ASSERT_NE(loupe, nullptr);
    EXPECT_EQ(loupe->size(), size);
    const int r = turn.zoom.radius;
    for (const auto& [dx, dy] : {std::pair{0, 0}, {-r, -r}, {r, r}, {1, 0}}) {
      EXPECT_EQ(SquareColour(loupe, dx, dy, turn.zoom),
                PatternPixel(0, aim.x + dx, aim.y + dy) & 0xFFFFFF)
          << dx << "," << dy;
    }
  }
  Key(Qt::Key_Space);
  EXPECT_EQ(Word(), std::to_string(PatternColour(0, aim.x, aim.y)));
  // The magnification stays for the next pick (whose pictures show under the resting
  // pointer: the compositor tells them where it is).
  StartKeyboardPick();
  Enter(FrozenOn(0), QPointF(300.5, 200.5));
  Settle();
  ASSERT_NE(Loupe(), nullptr);
  EXPECT_EQ(SquareColour(Loupe(), -14, 0, {14, 4}), PatternPixel(0, aim.x - 14, aim.y) & 0xFFFFFF);
  Click(FrozenOn(0), QPointF(300.5, 200.5), Qt::LeftButton);
  EXPECT_TRUE(FrozenGone());
}

TEST_F(FrozenPickTest, KeyboardPickSpeaksTheAimedColourAndTakesWithTheLeftButton) {
  StartKeyboardPick();
  ASSERT_EQ(Frozen().size(), Outputs());
  MoveOver(FrozenOn(0), QPointF(255, 128));
  ASSERT_NE(Loupe(), nullptr);
  const double ratio = Ratio(0);
  const Point aim{static_cast<int>(255 * ratio), static_cast<int>(128 * ratio)};
  const TColor aimed = PatternColour(0, aim.x, aim.y);
  // Heard through the window's notices, at the loupe's pace.
  const std::string html = FormNamed(kHtmlForm).text(aimed).substr(0, 7);
  EXPECT_TRUE(QTest::qWaitFor([&] { return Announced().rfind(html, 0) == 0; }, 1000))
      << Announced();
  EXPECT_EQ(Loupe()->accessibleName().toStdString(), Announced());
  // The keys are the pick's: Ctrl+Shift+P again starts nothing.
  StartKeyboardPick();
  EXPECT_EQ(fakes.screen.captureRequests, 1);
  Click(FrozenOn(0), QPointF(1, 1), Qt::LeftButton);
  EXPECT_EQ(Word(), std::to_string(aimed)) << "the framed pixel, not the one clicked";
  EXPECT_TRUE(FrozenGone());
}

// The loupe over the pictures measures the aimed pixel against the current colour, as the
// live loupe does: its third line, its description and the notice that speaks it, for
// each current colour in turn.
TEST_F(FrozenPickTest, LoupeTellsTheAimedPixelsContrastOnTheCurrentColour) {
  const double ratio = Ratio(0);
  const struct {
    TColor current;
    QPoint at;
  } cases[] = {
      {kBefore, {255, 128}}, {clWhite, {255, 129}}, {RgbColor(0x77, 0x77, 0x77), {20, 60}}};
  for (const auto& [current, at] : cases) {
    SCOPED_TRACE(current);
    const TColor aimed =
        PatternColour(0, static_cast<int>(at.x() * ratio), static_cast<int>(at.y() * ratio));
    SetColour(current);
    StartKeyboardPick();
    ASSERT_FALSE(FrozenGone());
    // Beside it first: the toolkit drops a move to where the pointer last was.
    MoveOver(FrozenOn(0), at + QPoint(5, 5));
    MoveOver(FrozenOn(0), at);
    QWidget* loupe = Loupe();
    ASSERT_NE(loupe, nullptr);
    const std::string line = LoupeTexts(aimed, current)[2];
    const std::string words = LoupeContrastWords(aimed, current);
    ASSERT_FALSE(line.empty());
    EXPECT_EQ(DrawnTexts(loupe).Texts().value(2).toStdString(), line);
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return loupe->accessibleDescription().toStdString() == words; }, 1000))
        << loupe->accessibleDescription().toStdString();
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return DescriptionOf(Notices()).toStdString() == words; }, 1000))
        << DescriptionOf(Notices()).toStdString();
    EXPECT_EQ(Announced(), loupe->accessibleName().toStdString());
    Key(Qt::Key_Escape);
    ASSERT_TRUE(FrozenGone());
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
  }
}

// A capture that comes after the release: what the pictures are told when they show is
// where the pointer is by then, not where it was released. Where the display tells the
// release's own position on the desktop (XWayland) that pixel is taken; elsewhere the
// pictures stay, and a click takes.
TEST_F(FrozenPickTest, CaptureThatComesAfterTheReleaseTakesTheReleasesPositionOrWaitsForAClick) {
  for (bool knowsPointer : {false, true}) {
    SCOPED_TRACE(knowsPointer);
    SetColour(kBefore);
    fakes.screen.knowsPointerOnDesktop = knowsPointer;
    fakes.screen.captureLater = true;
    Press();
    EXPECT_TRUE(FrozenGone());
    Release();
    EXPECT_EQ(Word(), std::to_string(kBefore));
    ASSERT_TRUE(fakes.screen.pendingCapture);
    // The pointer has moved on when the pictures show, and they are told so.
    QCursor::setPos(QGuiApplication::screens()[0]->geometry().topLeft() + QPoint(12, 13));
    std::exchange(fakes.screen.pendingCapture, nullptr)(PatternCapture());
    Settle();
    if (!FrozenGone()) Enter(FrozenOn(0), QPointF(12, 13));
    Settle();
    const double ratio = Ratio(0);
    if (knowsPointer) {
      EXPECT_EQ(Word(), std::to_string(SwatchReleasePixel()));
    } else {
      EXPECT_EQ(Word(), std::to_string(kBefore)) << "where the pointer went was taken";
      ASSERT_FALSE(FrozenGone());
      Click(FrozenOn(0), QPointF(30.5, 40.5), Qt::LeftButton);
      EXPECT_EQ(Word(), std::to_string(PatternColour(0, static_cast<int>(30.5 * ratio),
                                                     static_cast<int>(40.5 * ratio))));
    }
    EXPECT_TRUE(FrozenGone());
  }
}

// Where the display tells the release's position on the desktop, the release takes that
// pixel at once, whatever the pictures are told after it; with Shift the aim starts there.
TEST_F(FrozenPickTest, ReleasesPositionOnTheDesktopIsTakenOrAimedAt) {
  fakes.screen.knowsPointerOnDesktop = true;
  Press();
  Release();
  EXPECT_EQ(Word(), std::to_string(SwatchReleasePixel()));
  EXPECT_TRUE(FrozenGone());

  SetColour(kBefore);
  Press(Qt::ShiftModifier);
  Release();
  ASSERT_FALSE(FrozenGone());
  ASSERT_NE(Loupe(), nullptr);
  Key(Qt::Key_Right);
  Key(Qt::Key_Return);
  const TColor stepped = SwatchReleasePixel(1);
  EXPECT_EQ(Word(), std::to_string(stepped));
}

// A release that the display delivers while the pick asks what the screen offers (a
// quick click) still ends the drag over the frozen pictures.
TEST_F(FrozenPickTest, ReleaseDeliveredWhileTheScreenIsAskedWaitsForTheDrag) {
  fakes.screen.whileAsked = [this] { Release(); };
  // Where the toolkit tells the pictures the resting pointer by itself, it is here.
  QCursor::setPos(QGuiApplication::screens()[0]->geometry().topLeft() + QPoint(7, 9));
  Press();
  EXPECT_TRUE(fakes.screen.readAt.empty()) << "the portal was asked";
  EXPECT_EQ(fakes.screen.captureRequests, 1);
  if (!FrozenGone()) Enter(FrozenOn(0), QPointF(7, 9));
  Settle();
  const double ratio = Ratio(0);
  EXPECT_EQ(Word(), std::to_string(PatternColour(0, static_cast<int>(7 * ratio),
                                                 static_cast<int>(9 * ratio))));
  EXPECT_TRUE(FrozenGone());
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST_F(FrozenPickTest, FailedCaptureLeavesThePickToThePortal) {
  fakes.screen.capture = {{}, "no capture here"};
  Press();
  EXPECT_TRUE(FrozenGone());
  Release();
  EXPECT_EQ(fakes.screen.readAt.size(), 1u);
  EXPECT_EQ(Word(), std::to_string(RgbColor(9, 9, 9)));
  SetColour(kBefore);
  StartKeyboardPick();
  EXPECT_TRUE(FrozenGone());
  EXPECT_EQ(fakes.screen.readAt.size(), 2u);
  EXPECT_EQ(Word(), std::to_string(RgbColor(9, 9, 9)));
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

// The focus taken by another program while the button is held (a workspace switch)
// ends the pick; the release that follows takes nothing.
TEST_F(FrozenPickTest, FocusLostDuringTheDragCancelsAndTheReleaseTakesNothing) {
  Press();
  ASSERT_FALSE(FrozenGone());
  QWindowSystemInterface::handleWindowActivated(nullptr);
  EXPECT_TRUE(QTest::qWaitFor([] { return FrozenGone(); }, 2000));
  Release();
  Settle();
  EXPECT_EQ(Word(), std::to_string(kBefore));
  EXPECT_TRUE(fakes.screen.readAt.empty());
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

// A capture that answers after its pick was cancelled shows nothing.
TEST_F(FrozenPickTest, CaptureOfACancelledPickIsDropped) {
  fakes.screen.captureLater = true;
  Press();
  QWindowSystemInterface::handleWindowActivated(nullptr);
  QTest::qWait(400);
  Release();
  if (fakes.screen.pendingCapture) fakes.screen.pendingCapture(PatternCapture());
  Settle();
  EXPECT_TRUE(FrozenGone());
  EXPECT_EQ(Word(), std::to_string(kBefore));
}

}  // namespace
}  // namespace picker::testing
