// The interfaces a Wayland compositor offers, asked on the toolkit's own connection.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace picker {

// The interface names of the compositor's globals, in the order it announces them, after
// one round trip on a queue of our own (the toolkit dispatches none of it). Nothing when
// the toolkit runs on no Wayland connection.
std::optional<std::vector<std::string>> WaylandGlobalInterfaces();

}  // namespace picker
