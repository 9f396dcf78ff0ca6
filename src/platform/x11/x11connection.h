// The X server connection that Qt opened for the program, and the small XCB helpers the
// X11 services share: replies freed by scope, the X screens, atoms and EWMH requests.
#pragma once

#include <xcb/xcb.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <memory>

namespace picker {

// Qt's connection to the X server, or null when the program does not run on X11.
xcb_connection_t* X11Connection();

// An XCB reply (or error), freed when it goes out of scope.
struct XcbFree {
  void operator()(void* p) const { std::free(p); }
};
template <typename T>
using XcbReply = std::unique_ptr<T, XcbFree>;

// The X screen the program was started on ($DISPLAY's screen number, else the first):
// the screen whose pixels and pointer the program reads.
const xcb_screen_t* DefaultScreen(xcb_connection_t* connection);

// The root window of the X screen `window` is on, where the window manager of that screen
// takes requests about it; XCB_WINDOW_NONE when the server does not know the window.
xcb_window_t RootOf(xcb_connection_t* connection, xcb_window_t window);

// The atom of `name`, created if `onlyIfExists` is false; XCB_ATOM_NONE on failure.
xcb_atom_t InternAtom(xcb_connection_t* connection, const char* name, bool onlyIfExists = false);

// EWMH: a client asks the window manager for something about `window` with a client
// message of `type` sent to the root window `root`; the message is flushed.
void SendToWindowManager(xcb_connection_t* connection, xcb_window_t root, xcb_window_t window,
                         xcb_atom_t type, const std::array<std::uint32_t, 5>& data);

}  // namespace picker
