// Which of Qt's platforms the picker asks for when the user names none, and which family
// of desktop services serves the platform Qt runs on.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace picker {

// The platform list for QT_QPA_PLATFORM, from its present value and the Wayland and X
// displays the session offers; nothing when Qt's own choice stands. On a Wayland
// desktop with XWayland the picker runs as an X client: there it keeps what a Wayland
// window cannot ask for (staying on top, leaving the taskbar) where the compositor
// honours it, and its pointer confinement, screen picks (through the portal) and
// clipboard work as they do natively. Wayland comes second, for an XWayland that fails
// to start. A value the user set always stands.
std::optional<std::string> DefaultPlatform(std::string_view qpaPlatform,
                                           std::string_view waylandDisplay,
                                           std::string_view x11Display);

// The families of desktop services the program has code for.
enum class PlatformFamily {
  kX11,      // an X server, through XCB
  kWayland,  // a Wayland compositor
  kNone,     // no desktop (offscreen, minimal, a bare framebuffer)
};

// The family that serves Qt's platform `platformName` (QGuiApplication::platformName():
// "xcb", "wayland", "wayland-egl", "offscreen"...).
PlatformFamily FamilyOfPlatform(std::string_view platformName);

// Whether the program draws its windows' title bars itself: on Wayland, where the
// compositor offers no server-side frames (no "zxdg_decoration_manager_v1" among the
// interfaces `compositorGlobals` names, as under GNOME), so that Qt would draw a frame of
// its own with buttons the windows do not ask for. Not when the compositor could not be
// asked (nothing), nor when `disableDecoration`, QT_WAYLAND_DISABLE_WINDOWDECORATION's
// value, asks for no client-side frame at all (a whole number other than 0, as Qt reads it).
bool DrawsOwnTitleBar(PlatformFamily family,
                      const std::optional<std::vector<std::string>>& compositorGlobals,
                      std::string_view disableDecoration);

}  // namespace picker
