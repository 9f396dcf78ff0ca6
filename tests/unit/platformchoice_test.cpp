// The platform the picker asks Qt for when the user names none, and the family of
// services that serves the platform Qt runs on.
#include "platform/core/platformchoice.h"

#include <gtest/gtest.h>

namespace picker {
namespace {

TEST(DefaultPlatform, XWaylandWhereBothDisplaysExistAndTheUserNamedNone) {
  struct Case {
    const char* qpa;
    const char* wayland;
    const char* x11;
    std::optional<std::string> expected;
  } cases[] = {
      {"", "wayland-1", ":0", "xcb;wayland"},
      {"", "wayland-1", "", std::nullopt},  // no XWayland: Qt's own choice (Wayland)
      {"", "", ":0", std::nullopt},         // an X session
      {"wayland", "wayland-1", ":0", std::nullopt},
      {"xcb", "wayland-1", ":0", std::nullopt},
      {"offscreen", "", "", std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DefaultPlatform(c.qpa, c.wayland, c.x11), c.expected)
        << c.qpa << "/" << c.wayland << "/" << c.x11;
  }
}

TEST(FamilyOfPlatform, XcbIsX11AndEveryWaylandVariantWayland) {
  using F = PlatformFamily;
  struct Case {
    const char* platform;
    PlatformFamily family;
  } cases[] = {
      {"xcb", F::kX11},
      {"wayland", F::kWayland},
      {"wayland-egl", F::kWayland},
      {"wayland-brcm", F::kWayland},
      {"offscreen", F::kNone},
      {"minimal", F::kNone},
      {"eglfs", F::kNone},
      {"", F::kNone},
      // Only Qt's own name: a platform list as QT_QPA_PLATFORM holds it is no platform.
      {"xcb;wayland", F::kNone},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FamilyOfPlatform(c.platform), c.family) << c.platform;
  }
}

}  // namespace
}  // namespace picker
