// What the program learns of the Wayland compositor for its refusal to start, and the
// Wayland client library's own messages, which it would write to standard error itself.
#pragma once

#include <string>

namespace picker {

// Whether a compositor answers on the socket the client library connects to
// (WAYLAND_DISPLAY, else wayland-0), on a connection of its own, closed at once.
bool WaylandCompositorAnswers();

// The client library's messages (one line each, with its newline) go to `sink`; nullptr
// sends them to standard error again, as the library does by itself.
void RouteWaylandLog(void (*sink)(const std::string& line));

}  // namespace picker
