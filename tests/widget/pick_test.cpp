// The swatch's eyedropper: the left press shows the cross-hair, the release takes the pixel
// under the pointer; other buttons, double clicks and a screen that cannot be read.
#include <QImage>
#include <QMessageBox>

#include "picker/application.h"
#include "support/mainform_fixture.h"
#include "support/widget_probes.h"
#include "widgets/programfile.h"

namespace picker::testing {
namespace {

constexpr TColor kOrange = RgbColor(255, 127, 0);  // 32767: hue 30, saturation and value 100
const Texts kOrangeFields{"30", "100", "100", "255", "127", "0", "32767"};
const Texts kStartFields{"0", "0", "0", "0", "0", "0", "16777215"};

// Mouse input through the window, as the display delivers it: the toolkit routes a
// release to the widget that took the press and makes double clicks from the timing.
class PickTest : public MainFormTest {
 protected:
  void TearDown() override {
    while (QGuiApplication::overrideCursor()) QGuiApplication::restoreOverrideCursor();
    MainFormTest::TearDown();
  }
  QPoint InWindow(QPoint onSwatch) const { return Swatch()->pos() + onSwatch; }
  void Press(Qt::MouseButton button, QPoint windowPoint) {
    QTest::mousePress(form->windowHandle(), button, {}, windowPoint);
  }
  void Release(Qt::MouseButton button, QPoint windowPoint) {
    QTest::mouseRelease(form->windowHandle(), button, {}, windowPoint);
  }
  // Whether the hue-saturation field's marker on the top row is centred on column `x`:
  // its arms from x - 8 to x - 4 and from x + 4 to x + 8 black, the pixels beyond not.
  bool FieldMarkerCentredOn(int x) const {
    const QImage field = OnScreen(Box("pbHS"));
    const auto black = [&](int at) { return (field.pixel(at, 0) & 0xFFFFFF) == 0; };
    return black(x - 8) && black(x - 4) && black(x + 4) && black(x + 8) && !black(x - 9) &&
           !black(x + 9);
  }
};

TEST_F(PickTest, LeftPressShowsTheCrossAndTheReleaseTakesThePixelUnderThePointer) {
  ShowPalette();
  PaintCounter hueSat(Box("pbHS")), value(Box("pbV"));
  fakes.screen.cursor = QPoint(700, 400);
  fakes.screen.pixel = kOrange;

  Press(Qt::LeftButton, InWindow(QPoint(5, 6)));
  EXPECT_EQ(ScreenCursor(), Qt::CrossCursor);
  EXPECT_EQ(FieldTexts(), kStartFields);  // nothing read at the press
  EXPECT_TRUE(fakes.screen.readAt.empty());

  Release(Qt::LeftButton, InWindow(QPoint(30, 40)));
  EXPECT_EQ(ScreenCursor(), Qt::BitmapCursor);
  // The pointer's position now, not the release event's point.
  EXPECT_EQ(fakes.screen.readAt, (std::vector<QPoint>{QPoint(700, 400)}));
  EXPECT_EQ(FieldTexts(), kOrangeFields);
  EXPECT_EQ(SwatchColour(), kOrange);
  // The swatch shows it on the screen.
  const QImage swatch = OnScreen(Swatch());
  EXPECT_EQ(swatch.pixel(swatch.rect().center()) & 0xFFFFFF, 0xFF7F00u);
  // Hue 29.88 from 255, 127, 0 (not the 30 that H shows): the field's marker is centred
  // on column 14, at the top.
  EXPECT_EQ(FieldMarker(), "hue 30 degrees, saturation 100 percent");
  EXPECT_TRUE(FieldMarkerCentredOn(14));
  EXPECT_FALSE(FieldMarkerCentredOn(15));
  EXPECT_GE(hueSat.count, 1);
  EXPECT_GE(value.count, 1);
}

TEST_F(PickTest, ReleaseOutsideTheSwatchStillReachesIt) {
  fakes.screen.cursor = QPoint(3, 4);
  fakes.screen.pixel = kOrange;
  Press(Qt::LeftButton, InWindow(QPoint(5, 5)));
  // Released over a field of the window: the swatch keeps the pointer from the press on.
  Release(Qt::LeftButton, Edit("leH")->geometry().center());
  EXPECT_EQ(FieldTexts(), kOrangeFields);
  EXPECT_EQ(ScreenCursor(), Qt::BitmapCursor);
}

TEST_F(PickTest, FailedReadKeepsTheColourAndRestoresTheCursor) {
  TakeFromScreen(kOrange);
  fakes.screen.pixel = std::nullopt;
  Press(Qt::LeftButton, InWindow(QPoint(5, 5)));
  Release(Qt::LeftButton, InWindow(QPoint(5, 5)));
  EXPECT_EQ(fakes.screen.readAt.size(), 1u);
  EXPECT_EQ(FieldTexts(), kOrangeFields);
  EXPECT_EQ(SwatchColour(), kOrange);
  EXPECT_EQ(ScreenCursor(), Qt::BitmapCursor);
}

TEST_F(PickTest, RightAndMiddleReleasesChangeNothingTheCursorIncluded) {
  fakes.screen.pixel = kOrange;
  Press(Qt::LeftButton, InWindow(QPoint(5, 5)));
  SendMouse(Swatch(), QEvent::MouseButtonRelease, QPoint(5, 5), Qt::RightButton, Qt::LeftButton);
  SendMouse(Swatch(), QEvent::MouseButtonRelease, QPoint(5, 5), Qt::MiddleButton, Qt::LeftButton);
  EXPECT_EQ(ScreenCursor(), Qt::CrossCursor);
  EXPECT_TRUE(fakes.screen.readAt.empty());
  EXPECT_EQ(FieldTexts(), kStartFields);
  Release(Qt::LeftButton, InWindow(QPoint(5, 5)));
  EXPECT_EQ(ScreenCursor(), Qt::BitmapCursor);

  // A middle click neither starts a pick nor opens anything.
  QTest::mouseClick(form->windowHandle(), Qt::MiddleButton, {}, InWindow(QPoint(5, 5)));
  EXPECT_EQ(ScreenCursor(), Qt::BitmapCursor);
  EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
  EXPECT_EQ(fakes.screen.readAt.size(), 1u);
}

TEST_F(PickTest, EveryClickOfADoubleClickPicks) {
  fakes.screen.pixel = kOrange;
  QTest::mouseDClick(form->windowHandle(), Qt::LeftButton, {}, InWindow(QPoint(5, 5)));
  EXPECT_EQ(fakes.screen.readAt.size(), 2u);
  EXPECT_EQ(ScreenCursor(), Qt::BitmapCursor);
}

TEST_F(PickTest, PressesWithoutTheirReleaseLeaveOneCursorToRestore) {
  fakes.screen.pixel = kOrange;
  SendMouse(Swatch(), QEvent::MouseButtonPress, QPoint(5, 5), Qt::LeftButton, Qt::LeftButton);
  SendMouse(Swatch(), QEvent::MouseButtonPress, QPoint(5, 5), Qt::LeftButton, Qt::LeftButton);
  SendMouse(Swatch(), QEvent::MouseButtonRelease, QPoint(5, 5), Qt::LeftButton, Qt::NoButton);
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST_F(PickTest, UnreadableScreenIsToldInAMessageBoxWithTheReadersReason) {
  // The reader gives no pixel and says why: the window tells the user, at every pick.
  fakes.screen.pixel = std::nullopt;
  fakes.screen.failure = "No screen here.";
  for (int pick = 0; pick < 2; ++pick) {
    QString title, text;
    const bool shown = WhileShown<QMessageBox>(
        [&] {
          QTest::mouseClick(form->windowHandle(), Qt::LeftButton, {}, InWindow(QPoint(5, 5)));
        },
        [&](QMessageBox* box) {
          title = box->windowTitle();
          text = box->text();
          box->accept();
        });
    EXPECT_TRUE(shown) << pick;
    EXPECT_EQ(title.toStdString(), ApplicationTitleText());
    EXPECT_EQ(text, "No screen here.");
  }
  // A read that gives nothing without a reason (a cancelled portal pick) tells nothing.
  fakes.screen.failure.clear();
  const bool shown = WhileShown<QMessageBox>(
      [&] { QTest::mouseClick(form->windowHandle(), Qt::LeftButton, {}, InWindow(QPoint(5, 5))); },
      [](QMessageBox* box) { box->accept(); });
  EXPECT_FALSE(shown);
}

}  // namespace
}  // namespace picker::testing
