// What the X window manager does with the program's windows, where it matters.
#pragma once

namespace picker {

// True under wlroots' window manager (XWayland under sway and other wlroots compositors):
// it tiles a new window on the focused output even when the window asks to be full-screen
// on another, while a window that bypasses it (override-redirect) shows where it is
// placed, above the others, and still gets the keyboard. False elsewhere and off X11.
bool X11ManagerTilesFullScreenWindows();

}  // namespace picker
