// The platform the picker asks Qt for when the user names none, and the family of
// services that serves the platform Qt runs on.
#include "platform/core/platformchoice.h"

#include <gtest/gtest.h>

namespace picker {
namespace {

// An answer comes back only when the user's choice is empty and both display names are set. Each
// later row spoils one or more of these conditions and expects nullopt, so a named platform, even
// "xcb" itself, is never overridden.
TEST(DefaultPlatform, XWaylandWhereBothDisplaysExistAndTheUserNamedNone) {
  struct Case {
    const char* qpa;
    const char* wayland;
    const char* x11;
    // In a value, the semicolon separates platforms that Qt tries in order: xcb first, wayland if
    // xcb fails to load.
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

// Plugin variants such as "wayland-egl" must land in the same family as "wayland", so an exact
// comparison with that one name would not do. The last row means that the list DefaultPlatform
// returns cannot be passed on here; the name of the running platform is needed.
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

// True needs three things at once: the Wayland family, a known interface list without
// zxdg_decoration_manager_v1, and a disable text that is not a non-zero whole number. Thus gnome
// with "" gives true, while sway, which differs only by that one interface, gives false.
TEST(DrawsOwnTitleBar, OnlyOnWaylandWhereTheCompositorFramesNothing) {
  using F = PlatformFamily;
  using Globals = std::optional<std::vector<std::string>>;
  const Globals gnome = std::vector<std::string>{"wl_compositor", "xdg_wm_base", "wl_seat"};
  const Globals sway = std::vector<std::string>{"wl_compositor", "xdg_wm_base",
                                                "zxdg_decoration_manager_v1", "wl_seat"};
  // KWin offers its own older protocol too; Qt's xdg-shell asks only the standard one.
  const Globals kwin = std::vector<std::string>{"org_kde_kwin_server_decoration_manager",
                                                "xdg_wm_base", "zxdg_decoration_manager_v1"};
  // The kwin list less the standard protocol: the result turns from false to true, which shows
  // that the older protocol alone does not count as framing.
  const Globals kdeOnly =
      std::vector<std::string>{"org_kde_kwin_server_decoration_manager", "xdg_wm_base"};
  struct Case {
    const char* name;
    PlatformFamily family;
    // Nullopt and an empty list differ: an unknown answer gives false, a known answer with nothing
    // in it gives true.
    Globals globals;
    // The rows that vary this text all use kWayland with gnome, which gives true for "", so a
    // false there comes from the text alone.
    const char* disable;
    bool expected;
  } cases[] = {
      {"GNOME natively", F::kWayland, gnome, "", true},
      {"sway frames its windows", F::kWayland, sway, "", false},
      {"KWin frames its windows", F::kWayland, kwin, "", false},
      {"Qt would draw its own beside KDE's older protocol", F::kWayland, kdeOnly, "", true},
      {"the compositor not asked", F::kWayland, std::nullopt, "", false},
      {"no interfaces at all", F::kWayland, std::vector<std::string>{}, "", true},
      {"X11 is framed by its window manager", F::kX11, gnome, "", false},
      {"no desktop", F::kNone, gnome, "", false},
      {"no client-side frames asked for", F::kWayland, gnome, "1", false},
      {"any whole number but 0 asks", F::kWayland, gnome, "2", false},
      {"a negative number asks too", F::kWayland, gnome, "-1", false},
      {"0 asks for nothing", F::kWayland, gnome, "0", true},
      {"a word is no number", F::kWayland, gnome, "yes", true},
      {"a number with more after it is none", F::kWayland, gnome, "1x", true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DrawsOwnTitleBar(c.family, c.globals, c.disable), c.expected) << c.name;
  }
}

}  // namespace
}  // namespace picker
