#include "platform/core/platformchoice.h"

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

}  // namespace picker
