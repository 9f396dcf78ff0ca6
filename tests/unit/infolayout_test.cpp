#include "about/core/infolayout.h"

#include <gtest/gtest.h>

#include <vector>

namespace picker {
namespace {

// The About window's controls as designed: AppIcon, LblExeName, LblExeVersion,
// lblComment, LblLaunchOnDesktop, LblOpenFolderIn, lblURL, lblMail, LblOsVersion,
// LblMemPhys.
const std::vector<LayoutRect> kDesigned = {
    {8, 8, 32, 32},    {56, 8, 152, 32},  {56, 40, 84, 16}, {56, 56, 125, 16}, {56, 80, 178, 16},
    {56, 96, 166, 16}, {8, 128, 160, 16}, {8, 144, 87, 16}, {8, 168, 78, 16},  {8, 184, 76, 16},
};

TEST(FitPanelTest, DesignedControlsMoveTwoPixelsAndGainTwentyAround) {
  const FittedPanel fit = FitPanel(kDesigned, 10, 10);
  EXPECT_EQ(fit.shiftX, 2);
  EXPECT_EQ(fit.shiftY, 2);
  // Box 8..234 by 8..200, plus 20 on each side.
  EXPECT_EQ(fit.width, 226 + 40);
  EXPECT_EQ(fit.height, 192 + 40);
}

TEST(FitPanelTest, WidestAndLowestControlsDecideTheSize) {
  std::vector<LayoutRect> controls = kDesigned;
  controls[1].width = 400;  // a long program name
  controls[8].width = 500;  // a long system text
  controls[9].height = 30;  // a taller memory line
  const FittedPanel fit = FitPanel(controls, 10, 10);
  EXPECT_EQ(fit.width, 500 + 40);
  EXPECT_EQ(fit.height, 184 + 30 - 8 + 40);
  EXPECT_EQ(fit.shiftX, 2);
  EXPECT_EQ(fit.shiftY, 2);
}

TEST(FitPanelTest, BoxAlwaysStartsAtTheMargin) {
  const struct {
    const char* name;
    std::vector<LayoutRect> controls;
    int border, margin;
    FittedPanel expected;
  } cases[] = {
      {"AlreadyAtTheMargin", {{10, 10, 5, 5}}, 10, 10, {0, 0, 45, 45}},
      {"FarInside", {{50, 70, 10, 10}, {60, 80, 20, 5}}, 10, 10, {-40, -60, 70, 55}},
      {"NegativePositions", {{-5, -3, 10, 10}}, 10, 10, {15, 13, 50, 50}},
      {"OtherBorderAndMargin", {{8, 8, 32, 32}}, 2, 4, {-4, -4, 44, 44}},
      {"NoControls", {}, 10, 10, {0, 0, 40, 40}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const FittedPanel fit = FitPanel(c.controls, c.border, c.margin);
    EXPECT_EQ(fit.shiftX, c.expected.shiftX);
    EXPECT_EQ(fit.shiftY, c.expected.shiftY);
    EXPECT_EQ(fit.width, c.expected.width);
    EXPECT_EQ(fit.height, c.expected.height);
  }
}

}  // namespace
}  // namespace picker
