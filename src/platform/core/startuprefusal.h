// Why the program cannot start on the display it was given, as one line for standard
// error: the X server or Wayland compositor that does not answer, the Qt platform plugin
// that is missing, the X screen with too few colours. Apart from any display connection:
// the probes in x11/ and wayland/ report what they found, these rules word it.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace picker {

// What became of a connection to the X server that DISPLAY names.
enum class XDisplayState {
  kConnected,
  kNotSet,        // DISPLAY is unset or empty
  kMalformed,     // DISPLAY is no display name
  kUnreachable,   // no X server answered (or it turned the program away)
  kNoSuchScreen,  // the server answered but has no screen of the number DISPLAY names
};

// What became of a connection to the Wayland compositor.
enum class WaylandState {
  kConnected,
  kNoRuntimeDir,  // the socket is looked for in XDG_RUNTIME_DIR, which is not set
  kUnreachable,   // no compositor listens on the socket
};

// The Wayland state from the probe's connection and the environment the probe ran in:
// a failed connection is blamed on a missing XDG_RUNTIME_DIR only where the socket was
// to be found there (WAYLAND_DISPLAY not an absolute path).
WaylandState WaylandStateOf(bool connected, std::string_view waylandDisplay,
                            std::string_view runtimeDir);

// The socket the Wayland client library connects to: WAYLAND_DISPLAY, else wayland-0.
std::string WaylandSocketName(std::string_view waylandDisplay);

// A platform plugin Qt tried at start-up without success.
struct PluginAttempt {
  std::string name;  // "xcb", "wayland", or whatever QT_QPA_PLATFORM named
  bool installed = true;
  friend bool operator==(const PluginAttempt&, const PluginAttempt&) = default;
};

// The attempt a message of Qt's plugin loader reports ("Could not find the Qt platform
// plugin "foo" in """, "Could not load the Qt platform plugin "xcb" in "" even though it
// was found."), or nothing for any other message.
std::optional<PluginAttempt> PluginAttemptOfMessage(std::string_view message);

// Whether a fatal message of Qt's is its refusal to start without a platform plugin.
bool IsPlatformPluginFailure(std::string_view fatalMessage);

// The displays the attempted plugins were to use and what the probes found there.
struct DisplayFacts {
  std::string xDisplay;  // DISPLAY as set
  XDisplayState x = XDisplayState::kConnected;
  std::string waylandSocket;  // WaylandSocketName()
  WaylandState wayland = WaylandState::kConnected;
};

// The line (without its newline) that says why no platform plugin started, from Qt's
// attempts in the order it made them: each attempt's cause, once, after "picker: ".
std::string PlatformRefusal(const std::vector<PluginAttempt>& attempts, const DisplayFacts& facts);

// The fewest bits of colour an X screen must have: below them Qt has no image format for
// the screen and cannot paint a window at all.
inline constexpr int kLeastScreenDepth = 15;

// The line that refuses an X screen of `depth` bits, or nothing when the program can draw
// on it.
std::optional<std::string> ScreenDepthRefusal(int depth);

}  // namespace picker
