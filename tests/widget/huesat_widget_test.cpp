#include <QImage>

#include "picker/widgets/colorpanel.h"
#include "picker/widgets/paintbox.h"
#include "support/mainform_fixture.h"

namespace picker::testing {
namespace {

class HueSatTest : public MainFormTest {
 protected:
  void SetUp() override {
    MainFormTest::SetUp();
    ShowPalette();
  }
  static QRgb PixelOf(QWidget* box, int x, int y) {
    return box->grab().toImage().pixel(x, y) & 0xFFFFFF;
  }
};

TEST_F(HueSatTest, PressInTheFieldTakesThePointAtOnceAndConfinesThePointer) {
  QTest::mousePress(form->pbHS, Qt::LeftButton, {}, QPoint(60, 0));
  EXPECT_EQ(FieldTexts(), (Texts{"120", "100", "100", "0", "255", "0", "65280"}));
  EXPECT_EQ(form->PnlColor->Color(), 65280);
  EXPECT_EQ(fakes.confiner.confinedTo, form->pbHS);
  // The drag goes on until the release: a move takes its point, then no longer.
  Hover(form->pbHS, QPoint(60, 50));
  EXPECT_EQ(form->leS->Text(), "50");
  QTest::mouseRelease(form->pbHS, Qt::LeftButton, {}, QPoint(60, 50));
  EXPECT_EQ(fakes.confiner.releases, 1);
  EXPECT_EQ(fakes.confiner.confinedTo, nullptr);
  Hover(form->pbHS, QPoint(60, 20));
  EXPECT_EQ(form->leS->Text(), "50");
}

TEST_F(HueSatTest, DragMovesTheMarkersAndMovingWithoutAPressChangesNothing) {
  Hover(form->pbHS, QPoint(30, 30));
  Hover(form->pbV, QPoint(5, 30));
  EXPECT_EQ(FieldTexts(), (Texts{"0", "0", "0", "0", "0", "0", "16777215"}));
  QTest::mousePress(form->pbHS, Qt::LeftButton, {}, QPoint(0, 0));
  form->pbHSMouseMove(form->pbHS, {}, 179, 99);  // bottom-right pixel
  EXPECT_EQ(form->leH->Text(), "358");
  EXPECT_EQ(form->leS->Text(), "1");
  form->pbHSMouseUp(form->pbHS, Qt::LeftButton, {}, 179, 99);
  // The bar: its top row gives value 100 although it shows 99.
  form->pbHSMouseDown(form->pbV, Qt::LeftButton, {}, 5, 0);
  EXPECT_EQ(form->leV->Text(), "100");
  EXPECT_EQ(fakes.confiner.confinedTo, form->pbV);
  form->pbVMouseMove(form->pbV, {}, 17, 99);
  EXPECT_EQ(form->leV->Text(), "1");
  EXPECT_EQ(form->State().HueX(), 179);  // the bar leaves hue and saturation alone
  form->pbHSMouseUp(form->pbV, Qt::RightButton, {}, 0, 0);
  Hover(form->pbV, QPoint(5, 50));
  Hover(form->pbHS, QPoint(30, 30));
  EXPECT_EQ(form->leV->Text(), "1");
  EXPECT_EQ(form->leH->Text(), "358");
}

TEST_F(HueSatTest, PointsOutsideTheBoxAreClampedWhenThePointerCouldNotBeHeld) {
  fakes.confiner.available = false;
  form->pbHSMouseDown(form->pbHS, Qt::LeftButton, {}, 10, 10);
  form->pbHSMouseMove(form->pbHS, {}, 400, -30);
  EXPECT_EQ(form->State().HueX(), 179);
  EXPECT_EQ(form->State().SatY(), 0);
  form->pbVMouseMove(form->pbV, {}, -3, 250);
  EXPECT_EQ(form->State().ValY(), 99);
  EXPECT_EQ(form->leH->Text(), "358");
}

// The markers are drawn in black whatever the palette's text colour.
TEST_F(HueSatTest, MarkersStayBlackUnderALightTextPalette) {
  QPalette dark = form->palette();
  for (const QPalette::ColorRole role :
       {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
    dark.setColor(role, Qt::white);
  dark.setColor(QPalette::Window, QColor(0x22, 0x20, 0x20));
  form->setPalette(dark);
  EXPECT_EQ(PixelOf(form->pbHS, 5, 0), 0u);  // the field's right arm
  EXPECT_EQ(PixelOf(form->pbHS, 0, 6), 0u);  // its lower arm
  EXPECT_EQ(PixelOf(form->pbV, 11, 6), 0u);  // the bar's lower arm
  EXPECT_EQ(PixelOf(form->pbV, 5, 0), 0u);   // its left arm
}

TEST_F(HueSatTest, BoxesShowTheImagesAndTheMarkers) {
  // Start-up: both markers at the top-left / (11, 0).
  EXPECT_EQ(PixelOf(form->pbHS, 0, 49), 0xFF7F7Fu);
  EXPECT_EQ(PixelOf(form->pbHS, 60, 49), 0x7FFF7Fu);
  EXPECT_EQ(PixelOf(form->pbHS, 0, 0), 0xFF0202u);  // the centre stays uncovered
  EXPECT_EQ(PixelOf(form->pbHS, 5, 0), 0u);         // right arm
  EXPECT_EQ(PixelOf(form->pbHS, 0, 6), 0u);         // lower arm
  EXPECT_EQ(PixelOf(form->pbV, 0, 0), 0xFC0000u);
  EXPECT_EQ(PixelOf(form->pbV, 23, 99), 0u);
  EXPECT_EQ(PixelOf(form->pbV, 11, 6), 0u);  // the bar's marker at (11, 0)

  // Saturation 0 puts the field's centre below the last row; its upper arm stays whole.
  form->leS->setFocus();
  form->leS->selectAll();
  QTest::keyClick(form->leS, Qt::Key_5);
  QTest::keyClick(form->leS, Qt::Key_Backspace);
  EXPECT_EQ(form->State().SatY(), 100);
  for (int y = 92; y <= 96; ++y) EXPECT_EQ(PixelOf(form->pbHS, 0, y), 0u) << y;
  EXPECT_EQ(PixelOf(form->pbHS, 0, 97), 0xFFF9F9u);  // below the arm: saturation 0.02
  // The bar follows the new saturation at once: greys.
  EXPECT_EQ(PixelOf(form->pbV, 0, 50), 0x7C7C7Cu);
}

}  // namespace
}  // namespace picker::testing
