#include "platform/core/screenpicklogic.h"

#include <gtest/gtest.h>

#include <cmath>

namespace picker {
namespace {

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

TEST(ScreenSourceOrder, DependsOnThePlatformTheSessionTheWaylandDisplayAndTheDesktop) {
  using F = PlatformFamily;
  using W = ScreenSourceWay;
  const std::vector<W> x11 = {W::kX11Live, W::kPortalPickColor};
  const std::vector<W> wayland = {W::kWlrScreencopy, W::kKWinScreenShot, W::kPortalScreenshot,
                                  W::kPortalPickColor};
  const std::vector<W> kde = {W::kWlrScreencopy, W::kKWinScreenShot, W::kPortalPickColor};
  auto then = [](std::vector<W> order, W last) {
    order.push_back(last);
    return order;
  };
  struct Case {
    PlatformFamily family;
    const char* session;
    const char* waylandDisplay;
    const char* desktop;
    std::vector<ScreenSourceWay> order;
  } cases[] = {
      {F::kX11, "x11", "", "GNOME", x11},
      {F::kX11, "", "", "", x11},
      {F::kX11, "", "", "KDE", x11},
      // Through XWayland the captures and the portal come first, the X read last.
      {F::kX11, "wayland", "", "sway", then(wayland, W::kX11Live)},
      // A compositor started from a console sets no session type, but its clients see
      // its display.
      {F::kX11, "", "wayland-1", "", then(wayland, W::kX11Live)},
      {F::kX11, "tty", "wayland-0", "", then(wayland, W::kX11Live)},
      {F::kX11, "wayland", "wayland-0", "KDE", then(kde, W::kX11Live)},
      {F::kWayland, "wayland", "wayland-1", "GNOME", wayland},
      {F::kWayland, "", "", "", wayland},
      {F::kWayland, "wayland", "wayland-0", "ubuntu:GNOME", wayland},
      // KDE's portal backend saves a file on every screenshot: not asked there.
      {F::kWayland, "wayland", "wayland-0", "KDE", kde},
      {F::kWayland, "wayland", "wayland-0", "Plasma:KDE", kde},
      {F::kWayland, "wayland", "wayland-0", "KDE-ish", wayland},
      {F::kNone, "x11", "", "", {}},
      {F::kNone, "", "wayland-1", "GNOME", {}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ScreenSourceOrder(c.family, c.session, c.waylandDisplay, c.desktop), c.order)
        << static_cast<int>(c.family) << "/" << c.session << "/" << c.waylandDisplay << "/"
        << c.desktop;
  }
}

}  // namespace
}  // namespace picker
