#include "platform/core/screenpicklogic.h"

#include <gtest/gtest.h>

#include <cmath>

namespace picker {
namespace {

// Two monitors side by side: a plain one and one scaled by 2 whose device area starts
// where the first ends (1920 device pixels wide, shown as 960 logical pixels).
const std::vector<ScreenArea> kScreens = {{0, 0, 1280, 1024, 1.0}, {1280, 0, 960, 540, 2.0}};

TEST(ScreenOfDevicePixel, FindsTheScreenByItsDeviceArea) {
  struct Case {
    const char* name;
    IntPoint device;
    std::optional<std::size_t> screen;
  } cases[] = {
      {"first pixel", {0, 0}, 0},
      {"last pixel of the plain screen", {1279, 1023}, 0},
      {"first pixel of the scaled screen", {1280, 0}, 1},
      {"beyond the scaled screen's logical width, within its device width", {2300, 1000}, 1},
      {"last device pixel of the scaled screen", {1280 + 1919, 1079}, 1},
      {"right of every screen", {1280 + 1920, 10}, std::nullopt},
      {"below the scaled screen, beside the taller plain one", {1500, 1080}, std::nullopt},
      {"negative", {-1, 5}, std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ScreenOfDevicePixel(c.device, kScreens), c.screen) << c.name;
  }
  EXPECT_EQ(ScreenOfDevicePixel({0, 0}, {}), std::nullopt);
}

TEST(ScreenOfDevicePixel, FractionalScaleRoundsTheDeviceExtent) {
  const std::vector<ScreenArea> screens = {{0, 0, 683, 384, 1.5}};  // 1024x576 device pixels
  EXPECT_EQ(ScreenOfDevicePixel({1023, 575}, screens), 0u);
  EXPECT_EQ(ScreenOfDevicePixel({1025, 10}, screens), std::nullopt);
}

TEST(LogicalToDevice, ScalesFromTheScreensCorner) {
  struct Case {
    IntPoint logical;
    std::size_t screen;
    IntPoint device;
  } cases[] = {
      {{10, 20}, 0, {10, 20}},
      {{1280, 0}, 1, {1280, 0}},
      {{1281, 1}, 1, {1282, 2}},
      {{1280 + 959, 539}, 1, {1280 + 1918, 1078}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(LogicalToDevice(c.logical, kScreens[c.screen]), c.device)
        << c.logical.x << "," << c.logical.y;
  }
  EXPECT_EQ(LogicalToDevice({3, 3}, {0, 0, 100, 100, 1.5}), (IntPoint{4, 4}));  // 4.5 down
}

TEST(DecodePixel, ReadsTheChannelsOfEachLayout) {
  struct Case {
    const char* name;
    std::vector<std::uint8_t> data;
    PixelFormat format;
    std::optional<TColor> color;
  } cases[] = {
      {"32 bits, least significant byte first",
       {0x56, 0x34, 0x12, 0x00},
       {},
       RgbColor(0x12, 0x34, 0x56)},
      {"32 bits, most significant byte first",
       {0x00, 0x12, 0x34, 0x56},
       {32, true},
       RgbColor(0x12, 0x34, 0x56)},
      {"32 bits, padding byte ignored", {0x56, 0x34, 0x12, 0xFF}, {}, RgbColor(0x12, 0x34, 0x56)},
      {"24 bits", {0xEF, 0xCD, 0xAB}, {24, false}, RgbColor(0xAB, 0xCD, 0xEF)},
      {"BGR masks",
       {0x56, 0x34, 0x12, 0x00},
       {32, false, 0x0000FF, 0x00FF00, 0xFF0000},
       RgbColor(0x56, 0x34, 0x12)},
      {"16 bits 5-6-5, white",
       {0xFF, 0xFF},
       {16, false, 0xF800, 0x07E0, 0x001F},
       RgbColor(255, 255, 255)},
      {"16 bits 5-6-5, pure green",
       {0xE0, 0x07},
       {16, false, 0xF800, 0x07E0, 0x001F},
       RgbColor(0, 255, 0)},
      {"16 bits 5-6-5, half red",
       {0x00, 0x80},
       {16, false, 0xF800, 0x07E0, 0x001F},
       RgbColor(132, 0, 0)},
      {"too short", {0x56, 0x34, 0x12}, {}, std::nullopt},
      {"odd bit count", {0x56, 0x34, 0x12, 0x00}, {30, false}, std::nullopt},
      {"no channel mask",
       {0x56, 0x34, 0x12, 0x00},
       {32, false, 0, 0x00FF00, 0x0000FF},
       std::nullopt},
      {"broken mask",
       {0x56, 0x34, 0x12, 0x00},
       {32, false, 0xFF00FF, 0x00FF00, 0x0000FF},
       std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DecodePixel(c.data, c.format), c.color) << c.name;
  }
}

TEST(ColorFromFractions, RoundsAndClampsEachChannel) {
  EXPECT_EQ(ColorFromFractions(0.2, 0.4, 0.6), RgbColor(51, 102, 153));
  EXPECT_EQ(ColorFromFractions(1.0, 0.0, 0.5), RgbColor(255, 0, 128));
  EXPECT_EQ(ColorFromFractions(1.5, -0.2, 0.999), RgbColor(255, 0, 255));
  EXPECT_EQ(ColorFromFractions(std::nan(""), 0.0, 0.0), RgbColor(0, 0, 0));
}

TEST(ScreenAccessOrder, DependsOnThePlatformTheSessionAndTheWaylandDisplay) {
  using A = ScreenAccess;
  using F = PlatformFamily;
  struct Case {
    PlatformFamily family;
    const char* session;
    const char* waylandDisplay;
    std::vector<ScreenAccess> order;
  } cases[] = {
      {F::kX11, "x11", "", {A::kX11, A::kPortal}},
      {F::kX11, "", "", {A::kX11, A::kPortal}},
      {F::kX11, "wayland", "", {A::kPortal, A::kX11}},
      // A compositor started from a console sets no session type, but its clients see
      // its display.
      {F::kX11, "", "wayland-1", {A::kPortal, A::kX11}},
      {F::kX11, "tty", "wayland-0", {A::kPortal, A::kX11}},
      {F::kWayland, "wayland", "wayland-1", {A::kPortal}},
      {F::kWayland, "", "", {A::kPortal}},
      {F::kNone, "x11", "", {}},
      {F::kNone, "", "wayland-1", {}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ScreenAccessOrder(c.family, c.session, c.waylandDisplay), c.order)
        << static_cast<int>(c.family) << "/" << c.session << "/" << c.waylandDisplay;
  }
}

}  // namespace
}  // namespace picker
