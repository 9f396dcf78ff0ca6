#include <QImage>

#include "picker/widgets/colourswatch.h"
#include "picker/widgets/paintbox.h"
#include "support/mainform_fixture.h"
#include "support/widget_probes.h"

namespace picker::testing {
namespace {

class HueSatTest : public MainFormTest {
 protected:
  void SetUp() override {
    MainFormTest::SetUp();
    ShowPalette();
  }
  // Lets a drag's frame pass: a move is drawn at once, or at the end of the frame of the
  // draw before it.
  static void Frame() { QTest::qWait(40); }
  // A move during the drag, the left button held.
  static void DragTo(QWidget* box, QPoint at) {
    QMouseEvent move(QEvent::MouseMove, at, box->mapToGlobal(at), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(box, &move);
    Frame();
  }
  static QRgb PixelOf(QWidget* box, int x, int y) { return OnScreen(box).pixel(x, y) & 0xFFFFFF; }
};

TEST_F(HueSatTest, PressInTheFieldTakesThePointAtOnceAndConfinesThePointer) {
  QTest::mousePress(Box("pbHS"), Qt::LeftButton, {}, QPoint(60, 0));
  EXPECT_EQ(FieldTexts(), (Texts{"120", "100", "100", "0", "255", "0", "65280"}));
  EXPECT_EQ(SwatchColour(), 65280);
  EXPECT_EQ(fakes.confiner.confinedTo, Box("pbHS"));
  // The drag goes on until the release: a move takes its point, then no longer.
  DragTo(Box("pbHS"), QPoint(60, 50));
  EXPECT_EQ(Edit("leS")->Text(), "50");
  QTest::mouseRelease(Box("pbHS"), Qt::LeftButton, {}, QPoint(60, 50));
  EXPECT_EQ(fakes.confiner.releases, 1);
  EXPECT_EQ(fakes.confiner.confinedTo, nullptr);
  Hover(Box("pbHS"), QPoint(60, 20));
  EXPECT_EQ(Edit("leS")->Text(), "50");
}

TEST_F(HueSatTest, DragMovesTheMarkersAndMovingWithoutAPressChangesNothing) {
  PaintBox* field = Box("pbHS");
  PaintBox* bar = Box("pbV");
  Hover(field, QPoint(30, 30));
  Hover(bar, QPoint(5, 30));
  EXPECT_EQ(FieldTexts(), (Texts{"0", "0", "0", "0", "0", "0", "16777215"}));
  QTest::mousePress(field, Qt::LeftButton, {}, QPoint(0, 0));
  QTest::mouseMove(field, QPoint(179, 99));  // bottom-right pixel
  Frame();
  EXPECT_EQ(Edit("leH")->Text(), "358");
  EXPECT_EQ(Edit("leS")->Text(), "1");
  QTest::mouseRelease(field, Qt::LeftButton, {}, QPoint(179, 99));
  // The bar: its top row gives value 100 although it shows 99.
  QTest::mousePress(bar, Qt::LeftButton, {}, QPoint(5, 0));
  EXPECT_EQ(Edit("leV")->Text(), "100");
  EXPECT_EQ(fakes.confiner.confinedTo, bar);
  QTest::mouseMove(bar, QPoint(17, 99));
  Frame();
  EXPECT_EQ(Edit("leV")->Text(), "1");
  // The bar leaves hue and saturation alone.
  EXPECT_EQ(FieldMarker(), "hue 358 degrees, saturation 1 percent");
  EXPECT_EQ(BarMarker(), "value 1 percent");
  // The release of any button ends the drag (here the right one, the left still held).
  SendMouse(bar, QEvent::MouseButtonRelease, QPoint(0, 0), Qt::RightButton, Qt::LeftButton);
  Hover(bar, QPoint(5, 50));
  Hover(field, QPoint(30, 30));
  EXPECT_EQ(Edit("leV")->Text(), "1");
  EXPECT_EQ(Edit("leH")->Text(), "358");
  QTest::mouseRelease(bar, Qt::LeftButton, {}, QPoint(5, 50));
}

TEST_F(HueSatTest, PointsOutsideTheBoxAreClampedWhenThePointerCouldNotBeHeld) {
  fakes.confiner.available = false;
  PaintBox* field = Box("pbHS");
  QTest::mousePress(field, Qt::LeftButton, {}, QPoint(10, 10));
  QTest::mouseMove(field, QPoint(400, -30));
  Frame();
  EXPECT_EQ(FieldMarker(), "hue 358 degrees, saturation 100 percent");
  // A move that reaches the bar during the drag.
  QTest::mouseMove(Box("pbV"), QPoint(-3, 250));
  Frame();
  EXPECT_EQ(BarMarker(), "value 1 percent");
  EXPECT_EQ(Edit("leV")->Text(), "1");
  EXPECT_EQ(Edit("leH")->Text(), "358");
  QTest::mouseRelease(field, Qt::LeftButton, {}, QPoint(400, -30));
}

// The markers are drawn in black whatever the palette's text colour.
TEST_F(HueSatTest, MarkersStayBlackUnderALightTextPalette) {
  QPalette dark = form->palette();
  for (const QPalette::ColorRole role :
       {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
    dark.setColor(role, Qt::white);
  dark.setColor(QPalette::Window, QColor(0x22, 0x20, 0x20));
  form->setPalette(dark);
  EXPECT_EQ(PixelOf(Box("pbHS"), 5, 0), 0u);  // the field's right arm
  EXPECT_EQ(PixelOf(Box("pbHS"), 0, 6), 0u);  // its lower arm
  EXPECT_EQ(PixelOf(Box("pbV"), 11, 6), 0u);  // the bar's lower arm
  EXPECT_EQ(PixelOf(Box("pbV"), 5, 0), 0u);   // its left arm
}

TEST_F(HueSatTest, BoxesShowTheImagesAndTheMarkers) {
  // Start-up: both markers at the top-left / (11, 0).
  EXPECT_EQ(PixelOf(Box("pbHS"), 0, 49), 0xFF7F7Fu);
  EXPECT_EQ(PixelOf(Box("pbHS"), 60, 49), 0x7FFF7Fu);
  EXPECT_EQ(PixelOf(Box("pbHS"), 0, 0), 0xFF0202u);  // the centre stays uncovered
  EXPECT_EQ(PixelOf(Box("pbHS"), 5, 0), 0u);         // right arm
  EXPECT_EQ(PixelOf(Box("pbHS"), 0, 6), 0u);         // lower arm
  EXPECT_EQ(PixelOf(Box("pbV"), 0, 0), 0xFC0000u);
  EXPECT_EQ(PixelOf(Box("pbV"), 23, 99), 0u);
  EXPECT_EQ(PixelOf(Box("pbV"), 11, 6), 0u);  // the bar's marker at (11, 0)

  // Saturation 0 puts the field's centre below the last row; its upper arm stays whole.
  Edit("leS")->setFocus();
  Edit("leS")->selectAll();
  QTest::keyClick(Edit("leS"), Qt::Key_5);
  QTest::keyClick(Edit("leS"), Qt::Key_Backspace);
  EXPECT_EQ(FieldMarker(), "hue 0 degrees, saturation 0 percent");
  for (int y = 92; y <= 96; ++y) EXPECT_EQ(PixelOf(Box("pbHS"), 0, y), 0u) << y;
  EXPECT_EQ(PixelOf(Box("pbHS"), 0, 97), 0xFFF9F9u);  // below the arm: saturation 0.02
  // The bar follows the new saturation at once: greys.
  EXPECT_EQ(PixelOf(Box("pbV"), 0, 50), 0x7C7C7Cu);
}

}  // namespace
}  // namespace picker::testing
