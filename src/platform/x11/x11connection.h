// The X server connection that Qt opened for the program, and small XCB helpers shared
// by the X11 services.
#pragma once

#include <xcb/xcb.h>

#include <array>
#include <cstdint>

namespace picker {

// Qt's connection to the X server, or null when the program does not run on X11.
xcb_connection_t* X11Connection();

// The atom of `name`, created if `onlyIfExists` is false; XCB_ATOM_NONE on failure.
xcb_atom_t InternAtom(xcb_connection_t* connection, const char* name, bool onlyIfExists = false);

// EWMH: a client asks the window manager for something about `window` with a client
// message of `type` sent to the root window `root`; the message is flushed.
void SendToWindowManager(xcb_connection_t* connection, xcb_window_t root, xcb_window_t window,
                         xcb_atom_t type, const std::array<std::uint32_t, 5>& data);

}  // namespace picker
