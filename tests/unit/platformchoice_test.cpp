// The platform the picker asks Qt for when the user names none.
#include "platform/platformchoice.h"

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

}  // namespace
}  // namespace picker
