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

TEST(CenteredWindowPosTest, WorkAreaCases) {
  const struct {
    const char* name;
    WorkArea area;
    int width, height;
    WindowPos expected;
  } cases[] = {
      {"TaskbarAtTheBottom", {0, 0, 1024, 738}, 247, 251, {388, 243}},
      // The area's own top is not added: 243, not 273.
      {"TaskbarAtTheTop", {0, 30, 1024, 768}, 247, 251, {388, 243}},
      {"TaskbarAtTheLeft", {60, 0, 1024, 768}, 247, 251, {358, 258}},
      {"WiderThanTheArea", {0, 0, 1024, 768}, 1029, 100, {-2, 334}},
      {"TallerThanTheArea", {0, 0, 1024, 768}, 100, 775, {462, -3}},
      {"AreaOnAScreenLeftOfTheOrigin", {-1280, 0, 0, 1024}, 247, 251, {516, 386}},
      {"AreaAboveTheOrigin", {0, -800, 1280, 0}, 280, 200, {500, 300}},
      {"OddRoomTruncatesDown", {0, 0, 1025, 769}, 100, 100, {462, 334}},
      {"ExactFit", {0, 0, 300, 200}, 300, 200, {0, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const WindowPos pos = CenteredWindowPos(c.area, c.width, c.height);
    EXPECT_EQ(pos.left, c.expected.left);
    EXPECT_EQ(pos.top, c.expected.top);
  }
}

}  // namespace
}  // namespace picker
