// The one line the program writes when it cannot start on the display it was given.
#include "platform/core/startuprefusal.h"

#include <gtest/gtest.h>

namespace picker {
namespace {

TEST(PluginAttemptOfMessage, ReadsTheNameAndWhetherQtFoundThePlugin) {
  struct Case {
    const char* name;
    const char* message;
    std::optional<PluginAttempt> expected;
  } cases[] = {
      {"found but failed",
       "Could not load the Qt platform plugin \"xcb\" in \"\" even though it was found.",
       PluginAttempt{"xcb", true}},
      {"not found", "Could not find the Qt platform plugin \"nosuchplugin\" in \"\"",
       PluginAttempt{"nosuchplugin", false}},
      {"a folder named", "Could not find the Qt platform plugin \"foo\" in \"/opt/plugins\"",
       PluginAttempt{"foo", false}},
      {"a name with a dash",
       "Could not load the Qt platform plugin \"wayland-egl\" in \"\" even though it was found.",
       PluginAttempt{"wayland-egl", true}},
      {"another message", "could not connect to display :59", std::nullopt},
      {"no closing quote", "Could not find the Qt platform plugin \"foo", std::nullopt},
      {"an empty name", "Could not find the Qt platform plugin \"\" in \"\"", std::nullopt},
      {"not at the start", "qt: Could not find the Qt platform plugin \"foo\" in \"\"",
       std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(PluginAttemptOfMessage(c.message), c.expected) << c.name;
}

TEST(IsPlatformPluginFailure, OnlyQtsFatalRefusalToStart) {
  EXPECT_TRUE(IsPlatformPluginFailure(
      "This application failed to start because no Qt platform plugin could be initialized. "
      "Reinstalling the application may fix this problem.\n\nAvailable platform plugins are: "
      "minimal, offscreen, xcb."));
  EXPECT_FALSE(IsPlatformPluginFailure("QWidget: Must construct a QApplication before a QWidget"));
}

TEST(WaylandStateOf, MissingRuntimeFolderOnlyWhereTheSocketWasToBeThere) {
  using W = WaylandState;
  struct Case {
    bool connected;
    const char* waylandDisplay;
    const char* runtimeDir;
    WaylandState expected;
  } cases[] = {
      {true, "", "/run/user/1000", W::kConnected},
      {true, "/tmp/sock", "", W::kConnected},
      {false, "", "/run/user/1000", W::kUnreachable},
      {false, "wayland-1", "/run/user/1000", W::kUnreachable},
      {false, "", "", W::kNoRuntimeDir},
      {false, "wayland-1", "", W::kNoRuntimeDir},
      {false, "/tmp/sock", "", W::kUnreachable},  // an absolute socket path needs no folder
  };
  for (const Case& c : cases) {
    EXPECT_EQ(WaylandStateOf(c.connected, c.waylandDisplay, c.runtimeDir), c.expected)
        << c.connected << " '" << c.waylandDisplay << "' '" << c.runtimeDir << "'";
  }
  EXPECT_EQ(WaylandSocketName(""), "wayland-0");
  EXPECT_EQ(WaylandSocketName("wayland-3"), "wayland-3");
}

// What the probes found: the X server, the compositor, or both.
DisplayFacts OnX(const char* display, XDisplayState state) {
  return {display, state, "wayland-0", WaylandState::kConnected};
}
DisplayFacts OnWayland(const char* socket, WaylandState state) {
  return {"", XDisplayState::kNotSet, socket, state};
}

TEST(PlatformRefusal, NamesWhatIsMissing) {
  using X = XDisplayState;
  using W = WaylandState;
  const PluginAttempt xcb{"xcb", true};
  const PluginAttempt wayland{"wayland", true};
  struct Case {
    const char* name;
    std::vector<PluginAttempt> attempts;
    DisplayFacts facts;
    const char* expected;
  } cases[] = {
      {"DISPLAY unset", {xcb}, OnX("", X::kNotSet), "picker: no display: DISPLAY is not set"},
      {"no X server",
       {xcb},
       OnX(":59", X::kUnreachable),
       "picker: cannot connect to the display ':59'"},
      {"malformed DISPLAY",
       {xcb},
       OnX("nonsense", X::kMalformed),
       "picker: DISPLAY 'nonsense' is not a display name"},
      {"no such screen",
       {xcb},
       OnX(":0.3", X::kNoSuchScreen),
       "picker: the display ':0.3' has no such screen"},
      {"the server answers, Qt fails",
       {xcb},
       OnX(":0", X::kConnected),
       "picker: the Qt platform plugin 'xcb' could not start on the display ':0'"},
      {"plugin missing",
       {{"nosuchplugin", false}},
       {},
       "picker: the Qt platform plugin 'nosuchplugin' is not installed"},
      {"xcb missing",
       {{"xcb", false}},
       OnX(":0", X::kConnected),
       "picker: the Qt platform plugin 'xcb' is not installed"},
      {"another plugin fails",
       {{"linuxfb", true}},
       {},
       "picker: the Qt platform plugin 'linuxfb' could not start"},
      {"no compositor",
       {wayland},
       OnWayland("wayland-0", W::kUnreachable),
       "picker: cannot connect to the Wayland compositor 'wayland-0'"},
      {"no runtime folder",
       {{"wayland-egl", true}},
       OnWayland("wayland-0", W::kNoRuntimeDir),
       "picker: cannot connect to the Wayland compositor: XDG_RUNTIME_DIR is not set"},
      {"the compositor answers, Qt fails",
       {wayland},
       OnWayland("wayland-1", W::kConnected),
       "picker: the Qt platform plugin 'wayland' could not start with the Wayland compositor "
       "'wayland-1'"},
      {"both displays, in Qt's order",
       {xcb, wayland},
       {":59", X::kUnreachable, "wayland-9", W::kUnreachable},
       "picker: cannot connect to the display ':59'; cannot connect to the Wayland compositor "
       "'wayland-9'"},
      {"the same cause once",
       {wayland, {"wayland-egl", true}},
       OnWayland("wayland-0", W::kUnreachable),
       "picker: cannot connect to the Wayland compositor 'wayland-0'"},
      {"no attempt reported",
       {},
       OnX(":0", X::kConnected),
       "picker: no Qt platform plugin could start"},
  };
  for (const Case& c : cases) EXPECT_EQ(PlatformRefusal(c.attempts, c.facts), c.expected) << c.name;
}

TEST(ScreenDepthRefusal, FifteenBitsAndMoreDraw) {
  EXPECT_EQ(ScreenDepthRefusal(8),
            "picker: the X screen has 8-bit colour; picker needs at least 15 bits");
  EXPECT_EQ(ScreenDepthRefusal(1),
            "picker: the X screen has 1-bit colour; picker needs at least 15 bits");
  EXPECT_EQ(ScreenDepthRefusal(14),
            "picker: the X screen has 14-bit colour; picker needs at least 15 bits");
  for (int depth : {15, 16, 24, 30, 32})
    EXPECT_EQ(ScreenDepthRefusal(depth), std::nullopt) << depth;
}

}  // namespace
}  // namespace picker
