// What the X window manager does with the program's windows, where it matters.
#pragma once

class QWidget;

namespace picker {

// True under wlroots' window manager (XWayland under sway and other wlroots compositors):
// it tiles a new window on the focused output even when the window asks to be full-screen
// on another, while a window that bypasses it (override-redirect) shows where it is
// placed, above the others, and still gets the keyboard. False elsewhere and off X11.
bool X11ManagerTilesFullScreenWindows();

// Gives the keyboard to `window`'s X window itself, not through the window manager: for
// when wlroots' manager leaves it with no window (after a window that bypassed it
// closed) and still takes `window` for the focused one, so that it would ignore a request.
// Nothing off X11.
void X11TakeKeyboard(QWidget* window);

}  // namespace picker
