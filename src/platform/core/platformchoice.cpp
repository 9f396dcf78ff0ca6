#include "platform/core/platformchoice.h"

#include <algorithm>
#include <charconv>

namespace picker {

std::optional<std::string> DefaultPlatform(std::string_view qpaPlatform,
                                           std::string_view waylandDisplay,
                                           std::string_view x11Display) {
  if (!qpaPlatform.empty() || waylandDisplay.empty() || x11Display.empty()) return std::nullopt;
  return "xcb;wayland";
}

PlatformFamily FamilyOfPlatform(std::string_view platformName) {
  if (platformName == "xcb") return PlatformFamily::kX11;
  // Qt's Wayland platform comes in several names (wayland, wayland-egl, wayland-brcm).
  if (platformName.starts_with("wayland")) return PlatformFamily::kWayland;
  return PlatformFamily::kNone;
}

namespace {

// QT_WAYLAND_DISABLE_WINDOWDECORATION as Qt reads it: a whole number, 0 when it is none.
bool AsksForNoDecoration(std::string_view value) {
  int number = 0;
  const char* end = value.data() + value.size();
  const auto [at, error] = std::from_chars(value.data(), end, number);
  return error == std::errc() && at == end && number != 0;
}

}  // namespace

bool DrawsOwnTitleBar(PlatformFamily family,
                      const std::optional<std::vector<std::string>>& compositorGlobals,
                      std::string_view disableDecoration) {
  if (family != PlatformFamily::kWayland || !compositorGlobals) return false;
  if (AsksForNoDecoration(disableDecoration)) return false;
  return std::find(compositorGlobals->begin(), compositorGlobals->end(),
                   "zxdg_decoration_manager_v1") == compositorGlobals->end();
}

}  // namespace picker
