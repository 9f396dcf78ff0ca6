// The pure rules of the pick over a frozen picture and of the loupe's magnifications.
#include "picker/core/frozenpicture.h"

#include <gtest/gtest.h>

#include <vector>

#include "picker/core/loupe.h"

namespace picker {
namespace {

// A picture whose every pixel says where it is: red = x, green = y.
struct Pattern {
  Pattern(int w, int h) : width(w), height(h) {
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) pixels.push_back(0xFF000000u | (x << 16) | (y << 8) | 0x07);
    }
  }
  FrozenPicture Picture() const { return {pixels, width, height}; }
  int width, height;
  std::vector<std::uint32_t> pixels;
};

TEST(FrozenPixelAt, RoundsDownThePositionTimesTheOutputsRatio) {
  const Pattern scale1(100, 80), scale2(200, 160), scale15(150, 120);
  const struct {
    const char* name;
    const Pattern& pattern;
    double x, y;
    Point pixel;
  } cases[] = {
      {"scale 1, whole", scale1, 10, 20, {10, 20}},
      {"scale 1, fractions dropped", scale1, 10.99, 20.5, {10, 20}},
      {"scale 2, whole", scale2, 10, 20, {20, 40}},
      {"scale 2, the half pixel decides", scale2, 10.5, 20.49, {21, 40}},
      {"scale 2, just below the half", scale2, 10.499, 20.75, {20, 41}},
      {"scale 1.5", scale15, 3.4, 1.0, {5, 1}},
      {"last pixel", scale2, 99.99, 79.99, {199, 159}},
      {"beyond the right edge: held inside", scale2, 100.0, 80.0, {199, 159}},
      {"before the left edge: held inside", scale2, -0.5, -3, {0, 0}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FrozenPixelAt(c.x, c.y, 100, 80, c.pattern.Picture()), c.pixel) << c.name;
  }
}

TEST(FrozenPixelTopLeft, IsWhereThePixelStartsInTheWindow) {
  const Pattern scale2(200, 160);
  EXPECT_EQ(FrozenPixelTopLeft({21, 40}, 100, 80, scale2.Picture()), (Point{10, 20}));
  EXPECT_EQ(FrozenPixelTopLeft({199, 159}, 100, 80, scale2.Picture()), (Point{99, 79}));
  // Each pixel's corner maps back to the pixel.
  for (int x = 0; x < 200; x += 7) {
    const Point corner = FrozenPixelTopLeft({x, 0}, 200, 160, scale2.Picture());
    EXPECT_EQ(FrozenPixelAt(corner.x, corner.y, 200, 160, scale2.Picture()).x, x);
  }
}

TEST(FrozenBlock, HoldsThePicturesPixelsAndNoneBeyondItsEdges) {
  const Pattern pattern(30, 20);
  const PixelBlock middle = FrozenBlock(pattern.Picture(), {10, 5}, 2);
  ASSERT_EQ(middle.pixels.size(), 25u);
  EXPECT_EQ(middle.Centre(), RgbColor(10, 5, 7));
  EXPECT_EQ(middle.At(-2, -2), RgbColor(8, 3, 7));
  EXPECT_EQ(middle.At(2, 1), RgbColor(12, 6, 7));
  const PixelBlock corner = FrozenBlock(pattern.Picture(), {29, 0}, 1);
  EXPECT_EQ(corner.At(0, 0), RgbColor(29, 0, 7));
  EXPECT_EQ(corner.At(1, 0), kNoPixel);
  EXPECT_EQ(corner.At(0, -1), kNoPixel);
  EXPECT_EQ(corner.At(-1, 1), RgbColor(28, 1, 7));
}

TEST(SteppedPixel, MovesAndStaysOnThePicture) {
  const Pattern pattern(30, 20);
  EXPECT_EQ(SteppedPixel({5, 5}, {1, 0}, pattern.Picture()), (Point{6, 5}));
  EXPECT_EQ(SteppedPixel({5, 5}, {-10, 0}, pattern.Picture()), (Point{0, 5}));
  EXPECT_EQ(SteppedPixel({29, 19}, {0, 10}, pattern.Picture()), (Point{29, 19}));
}

TEST(ZoomedLoupe, OddCountsThatFitTheGridFromTheSmallestSquaresToTheLargest) {
  std::vector<LoupeZoom> seen;
  LoupeZoom zoom = ZoomedLoupe(kDefaultLoupeZoom, -100);
  for (int i = 0; i < 20; ++i) {
    if (seen.empty() || !(seen.back() == zoom)) seen.push_back(zoom);
    zoom = ZoomedLoupe(zoom, 1);
  }
  ASSERT_GE(seen.size(), 5u);
  EXPECT_EQ(ZoomedLoupe(kDefaultLoupeZoom, 0), kDefaultLoupeZoom);
  EXPECT_EQ(kDefaultLoupeZoom.Span(), 15);
  EXPECT_EQ(kDefaultLoupeZoom.cell, 8);
  for (std::size_t i = 0; i < seen.size(); ++i) {
    const LoupeZoom& z = seen[i];
    const int grid = z.Span() * z.cell;
    EXPECT_LE(grid, kLoupeSpan * kLoupeCell) << i;
    // The next larger square leaves no room for two more pixels: the count is the most
    // that fits.
    EXPECT_GT((z.Span() + 2) * z.cell, kLoupeSpan * kLoupeCell) << i;
    EXPECT_LT(z.radius, kLoupeGap) << i;
    if (i > 0) {
      EXPECT_GT(z.cell, seen[i - 1].cell) << "fewer, larger squares" << i;
      EXPECT_LT(z.radius, seen[i - 1].radius) << i;
    }
    // Centred: the framed square's middle is the grid's middle, within half a pixel.
    const Rect centre = LoupeCellRect(0, 0, z);
    EXPECT_NEAR(2 * centre.left + centre.width, 2 * kLoupeBorder + kLoupeSpan * kLoupeCell, 1) << i;
    EXPECT_EQ(LoupeCellRect(1, 0, z).left - centre.left, z.cell) << i;
  }
  // Held at both ends.
  EXPECT_EQ(ZoomedLoupe(seen.back(), 3), seen.back());
  EXPECT_EQ(ZoomedLoupe(seen.front(), -3), seen.front());
  // Back and forth returns where it began.
  EXPECT_EQ(ZoomedLoupe(ZoomedLoupe(kDefaultLoupeZoom, 2), -2), kDefaultLoupeZoom);
}

}  // namespace
}  // namespace picker
