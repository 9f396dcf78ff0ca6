// What the desktop may ask of the running program through its application id on the
// session bus: to show its window, or to start a pick (and copy what it takes). The names,
// the object path and the reading of the platform data, in standard C++ only.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace picker {

// What a launcher, a shortcut or a desktop action asks for.
enum class DesktopRequest {
  kShow,         // a launcher's click: the one window, shown and active
  kPick,         // the keyboard pick, at once
  kPickAndCopy,  // the same, and the colour taken copied as #rrggbb
};

// The desktop action names of the desktop file, as ActivateAction receives them.
inline constexpr std::string_view kPickAction = "pick";
inline constexpr std::string_view kPickAndCopyAction = "pick-copy";

// The request of desktop action `name`; nothing for a name the program does not know.
std::optional<DesktopRequest> RequestOfAction(std::string_view name);

// The object path at which an application with id `appId` answers on the bus: the id with
// every '.' made '/' and every '-' made '_', after a leading '/'
// ("io.github.picker.Picker" is at "/io/github/picker/Picker").
std::string ApplicationObjectPath(std::string_view appId);

// Whether `appId` can be a name on the bus (and so a D-Bus activatable id): two or more
// elements separated by '.', each of ASCII letters, digits, '_' and '-', none starting
// with a digit, at most 255 characters.
bool IsBusName(std::string_view appId);

// The token that lets the program's window take the focus, from the text entries of the
// request's platform data: Wayland's "activation-token", else X11's "desktop-startup-id";
// the empty text when the desktop sent neither.
std::string ActivationTokenOf(const std::map<std::string, std::string>& platformData);

}  // namespace picker
