// What reading the X server's pixels needs, shared by the one-pixel read of the pick and
// the block read of the loupe, so that both decode the same way: the program's X screen,
// the layout of its image pixels, and the desktop's screens.
#pragma once

#include <xcb/xcb.h>

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/screenpicklogic.h"

namespace picker {

// The X screen the program was started on ($DISPLAY's screen number, else the first).
xcb_screen_t* X11DefaultScreen(xcb_connection_t* connection);

// How the server lays out a pixel of `depth` in images of `visual`; nothing for formats
// without direct colour channels (palette visuals).
std::optional<PixelFormat> X11PixelFormat(xcb_connection_t* connection, const xcb_screen_t* screen,
                                          std::uint8_t depth, xcb_visualid_t visual);

// The toolkit's screens, as the pixel arithmetic describes them.
std::vector<ScreenArea> DesktopScreenAreas();

}  // namespace picker
