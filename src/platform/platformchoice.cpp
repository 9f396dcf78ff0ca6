#include "platformchoice.h"

namespace picker {

std::optional<std::string> DefaultPlatform(std::string_view qpaPlatform,
                                           std::string_view waylandDisplay,
                                           std::string_view x11Display) {
  if (!qpaPlatform.empty() || waylandDisplay.empty() || x11Display.empty()) return std::nullopt;
  return "xcb;wayland";
}

}  // namespace picker
