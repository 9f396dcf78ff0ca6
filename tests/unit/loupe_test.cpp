#include "picker/core/loupe.h"

#include <gtest/gtest.h>

namespace picker {
namespace {

const LoupeRect kScreen{0, 0, 1024, 768};

// The device block the loupe shows, in logical pixels at scale 1.
LoupeRect ShownBlock(LoupePoint hot) {
  return {hot.x - kLoupeRadius, hot.y - kLoupeRadius, kLoupeSpan, kLoupeSpan};
}

TEST(PlaceLoupe, BesideTheHotSpotFlippedAtEachEdgeAndCorner) {
  const int w = kLoupeWidth, h = kLoupeHeight, g = kLoupeGap;
  struct Case {
    const char* name;
    LoupePoint hot;
    LoupePoint expected;
  } cases[] = {
      {"middle: below right", {500, 400}, {500 + g, 400 + g}},
      {"right edge: below left", {1020, 400}, {1020 - g - w, 400 + g}},
      {"bottom edge: above right", {500, 765}, {500 + g, 765 - g - h}},
      {"bottom right corner: above left", {1023, 767}, {1023 - g - w, 767 - g - h}},
      {"top left corner: below right", {0, 0}, {g, g}},
      {"top right corner: below left", {1023, 0}, {1023 - g - w, g}},
      {"bottom left corner: above right", {0, 767}, {g, 767 - g - h}},
      {"last column where it fits on the right", {1024 - g - w, 10}, {1024 - w, 10 + g}},
  };
  for (const Case& c : cases) {
    const LoupePoint at = PlaceLoupe(c.hot, kScreen);
    EXPECT_EQ(at, c.expected) << c.name;
    const LoupeRect loupe{at.x, at.y, w, h};
    EXPECT_GE(loupe.left, kScreen.left) << c.name;
    EXPECT_GE(loupe.top, kScreen.top) << c.name;
    EXPECT_LE(loupe.Right(), kScreen.Right()) << c.name;
    EXPECT_LE(loupe.Bottom(), kScreen.Bottom()) << c.name;
    EXPECT_FALSE(loupe.Intersects(ShownBlock(c.hot))) << c.name << ": covers what it shows";
  }
}

TEST(PlaceLoupe, ScreensAwayFromTheOriginAndTooSmall) {
  // A second monitor right of the first: flips against its own edges.
  const LoupeRect second{1024, 0, 512, 384};
  EXPECT_EQ(PlaceLoupe({1030, 10}, second), (LoupePoint{1030 + kLoupeGap, 10 + kLoupeGap}));
  EXPECT_EQ(PlaceLoupe({1530, 380}, second),
            (LoupePoint{1530 - kLoupeGap - kLoupeWidth, 380 - kLoupeGap - kLoupeHeight}));
  // No room on either side: kept inside the screen.
  const LoupeRect tiny{0, 0, 150, 150};
  const LoupePoint at = PlaceLoupe({75, 75}, tiny);
  EXPECT_EQ(at.x, 150 - kLoupeWidth);
  EXPECT_EQ(at.y, 0);
}

TEST(LoupeCellRect, OneSquarePerDevicePixelInOrder) {
  EXPECT_EQ(LoupeCellRect(-kLoupeRadius, -kLoupeRadius),
            (LoupeRect{kLoupeBorder, kLoupeBorder, kLoupeCell, kLoupeCell}));
  EXPECT_EQ(LoupeCellRect(0, 0),
            (LoupeRect{kLoupeBorder + kLoupeRadius * kLoupeCell,
                       kLoupeBorder + kLoupeRadius * kLoupeCell, kLoupeCell, kLoupeCell}));
  EXPECT_EQ(LoupeCellRect(kLoupeRadius, -kLoupeRadius).Right(), kLoupeWidth - kLoupeBorder);
  EXPECT_EQ(LoupeCellRect(1, 2).left - LoupeCellRect(0, 2).left, kLoupeCell);
  EXPECT_EQ(LoupeCellRect(1, 3).top - LoupeCellRect(1, 2).top, kLoupeCell);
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
  EXPECT_EQ(ArrowStep(ArrowKey::kLeft, false), (LoupePoint{-1, 0}));
  EXPECT_EQ(ArrowStep(ArrowKey::kRight, false), (LoupePoint{1, 0}));
  EXPECT_EQ(ArrowStep(ArrowKey::kUp, false), (LoupePoint{0, -1}));
  EXPECT_EQ(ArrowStep(ArrowKey::kDown, true), (LoupePoint{0, 10}));
  EXPECT_EQ(ArrowStep(ArrowKey::kLeft, true), (LoupePoint{-10, 0}));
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
