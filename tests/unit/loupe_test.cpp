#include "picker/core/loupe.h"

#include <gtest/gtest.h>

namespace picker {
namespace {

const Rect kScreen{0, 0, 1024, 768};

// The loupe is 122 pixels wide (15 squares of 8 and a border of 1 on each side) and 165
// high (three lines of text of 14 under the squares, and the border), and stands 16 pixels
// beside the hot spot on each axis.

// The device block the loupe shows, 7 pixels each way round the hot spot, in logical
// pixels at scale 1.
Rect ShownBlock(Point hot) {
  return {hot.x - 7, hot.y - 7, 15, 15};
}

TEST(PlaceLoupe, BesideTheHotSpotFlippedAtEachEdgeAndCorner) {
  const int w = 122, h = 165;
  struct Case {
    const char* name;
    Point hot;
    Point expected;
  } cases[] = {
      {"middle: below right", {500, 400}, {516, 416}},
      {"right edge: below left", {1020, 400}, {882, 416}},
      {"bottom edge: above right", {500, 765}, {516, 584}},
      {"bottom right corner: above left", {1023, 767}, {885, 586}},
      {"top left corner: below right", {0, 0}, {16, 16}},
      {"top right corner: below left", {1023, 0}, {885, 16}},
      {"bottom left corner: above right", {0, 767}, {16, 586}},
      {"last column where it fits on the right", {886, 10}, {902, 26}},
      {"one column further: below left", {887, 10}, {749, 26}},
  };
  for (const Case& c : cases) {
    const Point at = PlaceLoupe(c.hot, kScreen);
    EXPECT_EQ(at, c.expected) << c.name;
    const Rect loupe{at.x, at.y, w, h};
    EXPECT_GE(loupe.left, kScreen.left) << c.name;
    EXPECT_GE(loupe.top, kScreen.top) << c.name;
    EXPECT_LE(loupe.Right(), kScreen.Right()) << c.name;
    EXPECT_LE(loupe.Bottom(), kScreen.Bottom()) << c.name;
    EXPECT_FALSE(loupe.Intersects(ShownBlock(c.hot))) << c.name << ": covers what it shows";
  }
}

TEST(PlaceLoupeAtDevicePixel, NeverOnItsOwnPixelsAtAnyScale) {
  // A plain monitor and a scaled one right of it, at each scale the desktop may use.
  for (const double scale : {1.0, 1.25, 1.5, 2.0}) {
    const int logicalWidth = static_cast<int>(1200 / scale);
    const int logicalHeight = static_cast<int>(900 / scale);
    const std::vector<ScreenArea> screens = {{0, 0, 1024, 768, 1.0},
                                             {1024, 0, logicalWidth, logicalHeight, scale}};
    const int right = 1024 + 1200;
    for (const Point device :
         {Point{0, 0}, Point{1023, 767}, Point{1024, 0}, Point{1030, 5}, Point{right - 1, 899},
          Point{right - 1, 0}, Point{1024, 899}, Point{1600, 450}, Point{right - 40, 450}}) {
      SCOPED_TRACE(testing::Message()
                   << "scale " << scale << " at " << device.x << "," << device.y);
      const std::optional<Point> at = PlaceLoupeAtDevicePixel(device, screens);
      ASSERT_TRUE(at.has_value());
      EXPECT_FALSE(LoupeCoversItsPixels(*at, device, screens));
      const ScreenArea& screen = screens[device.x < 1024 ? 0 : 1];
      EXPECT_GE(at->x, screen.left);
      EXPECT_LE(at->x + 122, screen.left + screen.width);
      EXPECT_GE(at->y, screen.top);
      EXPECT_LE(at->y + 165, screen.top + screen.height);
    }
  }
  EXPECT_EQ(PlaceLoupeAtDevicePixel({5, 5}, {}), std::nullopt);
}

TEST(LoupeCoversItsPixels, MeasuredInDevicePixels) {
  // At scale 2 the loupe's logical corner (100, 100) lies on device pixel (200, 200), and
  // it spans 244 device pixels (twice its 122), to 443; the block reaches 7 each way.
  const std::vector<ScreenArea> scaled = {{0, 0, 800, 600, 2.0}};
  struct Case {
    const char* name;
    Point device;
    bool covers;
  } cases[] = {
      {"hot spot at the loupe's logical corner, far left of its device corner", {100, 100}, false},
      {"block's last column just left of the loupe", {192, 210}, false},
      {"block's last column on the loupe's first", {193, 210}, true},
      {"hot spot inside, near the loupe's device end", {443, 210}, true},
      {"block's first column on the loupe's last", {450, 210}, true},
      {"block's first column just past the loupe", {451, 210}, false},
      {"block's last row just above the loupe", {300, 192}, false},
      {"block's first row just below the loupe", {300, 200 + 330 + 7}, false},
      {"block's first row on the loupe's last", {300, 200 + 330 + 6}, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(LoupeCoversItsPixels({100, 100}, c.device, scaled), c.covers) << c.name;
  }
  // Off every screen the loupe counts in unscaled pixels.
  EXPECT_TRUE(LoupeCoversItsPixels({-500, -500}, {-500, -500}, scaled));
}

TEST(PlaceLoupe, ScreensAwayFromTheOriginAndTooSmall) {
  // A second monitor right of the first: flips against its own edges.
  const Rect second{1024, 0, 512, 384};
  EXPECT_EQ(PlaceLoupe({1030, 10}, second), (Point{1046, 26}));
  EXPECT_EQ(PlaceLoupe({1530, 380}, second), (Point{1392, 199}));
  // No room on either side: kept inside the screen.
  const Rect tiny{0, 0, 150, 150};
  const Point at = PlaceLoupe({75, 75}, tiny);
  EXPECT_EQ(at.x, 28);
  EXPECT_EQ(at.y, 0);
}

TEST(LoupeCellRect, OneSquarePerDevicePixelInOrder) {
  EXPECT_EQ(LoupeCellRect(-7, -7), (Rect{1, 1, 8, 8}));
  EXPECT_EQ(LoupeCellRect(0, 0), (Rect{57, 57, 8, 8}));
  EXPECT_EQ(LoupeCellRect(7, -7), (Rect{113, 1, 8, 8}));
  EXPECT_EQ(LoupeCellRect(7, -7).Right(), 121);
  EXPECT_EQ(LoupeCellRect(1, 2).left - LoupeCellRect(0, 2).left, 8);
  EXPECT_EQ(LoupeCellRect(1, 3).top - LoupeCellRect(1, 2).top, 8);
  EXPECT_EQ(kLoupeWidth, 122);
  EXPECT_EQ(kLoupeHeight, 165);
  EXPECT_EQ(kLoupeSpan, 15);
  EXPECT_EQ(kLoupeCell, 8);
}

TEST(LoupeTexts, HtmlFormAndChannelsOfTheCentre) {
  const auto texts = LoupeTexts(RgbColor(255, 128, 0));
  EXPECT_EQ(texts[0], "#FF8000;");
  EXPECT_EQ(texts[1], "R=255,G=128,B=000");
  EXPECT_EQ(LoupeTexts(RgbColor(1, 2, 3))[0], "#010203;");
}

TEST(LoupeFrameColor, ContrastsWithTheCentre) {
  EXPECT_EQ(LoupeFrameColor(clWhite), clBlack);
  EXPECT_EQ(LoupeFrameColor(RgbColor(255, 255, 0)), clBlack);
  EXPECT_EQ(LoupeFrameColor(clBlack), clWhite);
  EXPECT_EQ(LoupeFrameColor(RgbColor(0, 0, 255)), clWhite);
  EXPECT_EQ(LoupeFrameColor(RgbColor(128, 128, 128)), clBlack);
  EXPECT_EQ(LoupeFrameColor(RgbColor(127, 127, 127)), clWhite);
}

TEST(ArrowStep, OnePixelTenWithCtrl) {
  EXPECT_EQ(ArrowStep(ArrowKey::kLeft, false), (Point{-1, 0}));
  EXPECT_EQ(ArrowStep(ArrowKey::kRight, false), (Point{1, 0}));
  EXPECT_EQ(ArrowStep(ArrowKey::kUp, false), (Point{0, -1}));
  EXPECT_EQ(ArrowStep(ArrowKey::kDown, true), (Point{0, 10}));
  EXPECT_EQ(ArrowStep(ArrowKey::kLeft, true), (Point{-10, 0}));
}

TEST(TellThrottle, AtMostOncePerIntervalAndTheLastChangeWins) {
  using A = TellThrottle::Action;
  TellThrottle throttle(250);
  EXPECT_EQ(throttle.Changed(1000), A::kTellNow);
  EXPECT_EQ(throttle.Changed(1010), A::kTellLater);
  EXPECT_EQ(throttle.DueIn(1010), 240);
  // Further changes before the timer runs out ride on it.
  EXPECT_EQ(throttle.Changed(1100), A::kWaiting);
  EXPECT_EQ(throttle.Changed(1200), A::kWaiting);
  throttle.Fired(1250);
  EXPECT_EQ(throttle.Changed(1300), A::kTellLater);
  EXPECT_EQ(throttle.DueIn(1300), 200);
  throttle.Fired(1500);
  // A change after a quiet interval is told at once.
  EXPECT_EQ(throttle.Changed(1800), A::kTellNow);
  throttle.Reset();
  EXPECT_EQ(throttle.Changed(1801), A::kTellNow);
}

}  // namespace
}  // namespace picker
