#include "platform/core/startuprefusal.h"

#include <algorithm>
#include <initializer_list>

#include "platform/core/platformchoice.h"

namespace picker {

namespace {

// The parts one after another, the quoted ones between single quotes.
struct Part {
  std::string_view text;
  bool quoted = false;
};
std::string Words(std::initializer_list<Part> parts) {
  std::string line;
  for (const Part& part : parts) {
    if (part.quoted) line.push_back('\'');
    line.append(part.text);
    if (part.quoted) line.push_back('\'');
  }
  return line;
}

// The cause of one failed attempt, without the program's name.
std::string CauseOf(const PluginAttempt& attempt, const DisplayFacts& facts) {
  const Part plugin{attempt.name, true};
  if (!attempt.installed)
    return Words({{"the Qt platform plugin "}, plugin, {" is not installed"}});
  const Part x11{facts.xDisplay, true};
  const Part wayland{facts.waylandSocket, true};
  switch (FamilyOfPlatform(attempt.name)) {
    case PlatformFamily::kX11:
      switch (facts.x) {
        case XDisplayState::kNotSet:
          return "no display: DISPLAY is not set";
        case XDisplayState::kMalformed:
          return Words({{"DISPLAY "}, x11, {" is not a display name"}});
        case XDisplayState::kUnreachable:
          return Words({{"cannot connect to the display "}, x11});
        case XDisplayState::kNoSuchScreen:
          return Words({{"the display "}, x11, {" has no such screen"}});
        case XDisplayState::kConnected:
          return Words(
              {{"the Qt platform plugin "}, plugin, {" could not start on the display "}, x11});
      }
      break;
    case PlatformFamily::kWayland:
      switch (facts.wayland) {
        case WaylandState::kNoRuntimeDir:
          return "cannot connect to the Wayland compositor: XDG_RUNTIME_DIR is not set";
        case WaylandState::kUnreachable:
          return Words({{"cannot connect to the Wayland compositor "}, wayland});
        case WaylandState::kConnected:
          return Words({{"the Qt platform plugin "},
                        plugin,
                        {" could not start with the Wayland compositor "},
                        wayland});
      }
      break;
    case PlatformFamily::kNone:
      break;
  }
  return Words({{"the Qt platform plugin "}, plugin, {" could not start"}});
}

// The plugin's name in a loader message that starts with `lead`, up to the closing quote.
std::optional<std::string> QuotedAfter(std::string_view message, std::string_view lead) {
  if (!message.starts_with(lead)) return std::nullopt;
  message.remove_prefix(lead.size());
  const auto end = message.find('"');
  if (end == std::string_view::npos || end == 0) return std::nullopt;
  return std::string(message.substr(0, end));
}

}  // namespace

WaylandState WaylandStateOf(bool connected, std::string_view waylandDisplay,
                            std::string_view runtimeDir) {
  if (connected) return WaylandState::kConnected;
  if (runtimeDir.empty() && !waylandDisplay.starts_with('/')) return WaylandState::kNoRuntimeDir;
  return WaylandState::kUnreachable;
}

std::string WaylandSocketName(std::string_view waylandDisplay) {
  return waylandDisplay.empty() ? "wayland-0" : std::string(waylandDisplay);
}

std::optional<PluginAttempt> PluginAttemptOfMessage(std::string_view message) {
  if (auto name = QuotedAfter(message, "Could not find the Qt platform plugin \""))
    return PluginAttempt{*name, false};
  if (auto name = QuotedAfter(message, "Could not load the Qt platform plugin \""))
    return PluginAttempt{*name, true};
  return std::nullopt;
}

bool IsPlatformPluginFailure(std::string_view fatalMessage) {
  return fatalMessage.find("no Qt platform plugin could be initialized") != std::string_view::npos;
}

std::string PlatformRefusal(const std::vector<PluginAttempt>& attempts, const DisplayFacts& facts) {
  std::vector<std::string> causes;
  for (const PluginAttempt& attempt : attempts) {
    std::string cause = CauseOf(attempt, facts);
    if (std::find(causes.begin(), causes.end(), cause) == causes.end())
      causes.push_back(std::move(cause));
  }
  std::string line = "picker: ";
  if (causes.empty()) line.append("no Qt platform plugin could start");
  for (std::size_t i = 0; i < causes.size(); ++i) line.append(i ? "; " : "").append(causes[i]);
  return line;
}

std::optional<std::string> ScreenDepthRefusal(int depth) {
  if (depth >= kLeastScreenDepth) return std::nullopt;
  return "picker: the X screen has " + std::to_string(depth) +
         "-bit colour; picker needs at least " + std::to_string(kLeastScreenDepth) + " bits";
}

}  // namespace picker
