// Who holds an X selection (the clipboard, the primary selection).
#pragma once

#include <xcb/xcb.h>

namespace picker {

// The window that owns the X selection `selection` ("CLIPBOARD", "PRIMARY") now, or
// XCB_NONE, also when the selection's name was never interned (so never owned).
xcb_window_t X11SelectionOwner(xcb_connection_t* connection, const char* selection);

// True when `window` was made by the client of `connection`: every window a client
// creates has an id from the client's own range.
bool IsOwnX11Window(xcb_connection_t* connection, xcb_window_t window);

// True when this program owns the CLIPBOARD selection now. X gives no answer to a change
// of owner: the toolkit sets it and carries on, so the server is asked who holds it.
// False without an X connection.
bool OwnsX11Clipboard();

}  // namespace picker
