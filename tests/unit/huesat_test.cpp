#include "picker/core/huesat.h"

#include <gtest/gtest.h>

namespace picker {
namespace {

constexpr std::uint32_t Rgb(int r, int g, int b) {
  return static_cast<std::uint32_t>(r << 16 | g << 8 | b);
}

// Pixel (x, y) of the image as Rgb gives it: the image holds blue, green and red, three
// bytes a pixel from the start of each line.
std::uint32_t RgbAt(const Bgr24Image& image, int x, int y) {
  const std::uint8_t* pixel = image.ScanLine(y) + 3 * x;
  return Rgb(pixel[2], pixel[1], pixel[0]);
}

TEST(HueSatImageTest, PixelsOfTheField) {
  Bgr24Image image(kFieldWidth, kFieldHeight);
  FillHueSatImage(image);
  for (int x = 0; x < kFieldWidth; ++x) ASSERT_EQ(RgbAt(image, x, 99), Rgb(255, 255, 255)) << x;
  struct Case {
    int x, y;
    std::uint32_t rgb;
  } cases[] = {
      {0, 49, Rgb(255, 127, 127)}, {60, 49, Rgb(127, 255, 127)}, {90, 0, Rgb(2, 255, 255)},
      {0, 0, Rgb(255, 2, 2)},      {179, 0, Rgb(255, 2, 10)},
  };
  for (const Case& c : cases) EXPECT_EQ(RgbAt(image, c.x, c.y), c.rgb) << c.x << "," << c.y;
}

TEST(HueSatImageTest, BarStripFollowsTheFieldMarker) {
  Bgr24Image image(kFieldWidth, kFieldHeight);
  FillValueStrip(image, 0, 0);
  for (int x = 0; x < kBarWidth; ++x) {
    EXPECT_EQ(RgbAt(image, x, 0), Rgb(252, 0, 0)) << x;
    EXPECT_EQ(RgbAt(image, x, 99), Rgb(0, 0, 0)) << x;
  }
  FillValueStrip(image, 60, 100);  // hue 120, saturation 0: greys
  EXPECT_EQ(RgbAt(image, 5, 0), Rgb(252, 252, 252));
  FillValueStrip(image, 60, 0);  // hue 120, full saturation
  EXPECT_EQ(RgbAt(image, 23, 0), Rgb(0, 252, 0));
}

TEST(MarkerTest, ArmsAndTheirPixels) {
  const auto arms = MarkerArms(50, 40);
  const PixelRect expected[] = {
      {42, 39, 46, 41},  // left
      {54, 39, 58, 41},  // right
      {49, 32, 51, 36},  // up
      {49, 44, 51, 48},  // down
  };
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(SegmentPixels(arms[i].x, arms[i].y, arms[i].dx, arms[i].dy), expected[i]) << i;
  }
  // A centre one row below the field keeps its upper arm whole: rows 92 to 96.
  const auto low = MarkerArms(10, 100);
  const PixelRect up = SegmentPixels(low[2].x, low[2].y, low[2].dx, low[2].dy);
  EXPECT_EQ(up.top, 92);
  EXPECT_EQ(up.bottom, 96);
}

TEST(MarkerTest, BoundsHoldEveryArm) {
  // Arms 8 to 4 pixels off the centre, 3 pixels wide: the corners lie outside every arm,
  // and the bounds are the arms' ends.
  EXPECT_EQ(MarkerBounds(50, 40), (PixelRect{42, 32, 58, 48}));
  EXPECT_EQ(MarkerBounds(0, 0), (PixelRect{-8, -8, 8, 8}));
}

TEST(MarkerTest, PositionsAreDrawnAtTheirIntegerPartAndPointsAreClamped) {
  EXPECT_EQ(MarkerPixel(179.88), 179);
  EXPECT_EQ(MarkerPixel(179.5), 179);
  EXPECT_EQ(MarkerPixel(0.0), 0);
  EXPECT_EQ(ClampIntoBox(-5, 180), 0);
  EXPECT_EQ(ClampIntoBox(180, 180), 179);
  EXPECT_EQ(ClampIntoBox(99, 100), 99);
}

}  // namespace
}  // namespace picker
