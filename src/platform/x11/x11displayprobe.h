// What the program learns of the X server for its refusal to start: whether the server
// DISPLAY names answers, and how many bits of colour the screen Qt opened has.
#pragma once

#include "platform/core/startuprefusal.h"

namespace picker {

// Connects to the X server named by `display` on a connection of its own, closed at once,
// writing nothing on standard error: asked before Qt connects, and after Qt's own
// connection failed, to tell why.
XDisplayState ProbeXDisplay(const char* display);

// The depth (bits of colour) of the root window of the X screen the program was started
// on, through Qt's connection; 0 when the program does not run on X11.
int X11ScreenDepth();

}  // namespace picker
