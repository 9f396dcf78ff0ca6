// The X server connection that Qt opened for the program, and small XCB helpers shared
// by the X11 services.
#pragma once

#include <xcb/xcb.h>

namespace picker {

// Qt's connection to the X server, or null when the program does not run on X11.
xcb_connection_t* X11Connection();

// The atom of `name`, created if `onlyIfExists` is false; XCB_ATOM_NONE on failure.
xcb_atom_t InternAtom(xcb_connection_t* connection, const char* name, bool onlyIfExists = false);

}  // namespace picker
