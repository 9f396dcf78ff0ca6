// The window manager's frames on an X11 desktop: the EWMH _NET_FRAME_EXTENTS of a
// top-level window, asked for with _NET_REQUEST_FRAME_EXTENTS before it is mapped, or
// watched for after the map where the window manager offers no such request.
#pragma once

#include "platform/services.h"

struct xcb_connection_t;

namespace picker {

class X11WindowFrames : public WindowFrames {
 public:
  X11WindowFrames() = default;
  X11WindowFrames(const X11WindowFrames&) = delete;
  X11WindowFrames& operator=(const X11WindowFrames&) = delete;
  ~X11WindowFrames() override;

  // Creates the window's native window if needed, asks the window manager for the frame
  // it will put around it and waits a short, bounded time for the answer. Nothing off
  // X11, without a window manager, or when the window manager does not answer.
  std::optional<FrameExtents> Extents(QWidget* window) override;
  // Watches, as the program's events arrive, for the first _NET_FRAME_EXTENTS the window
  // manager sets on the window, until the same bound has passed after the window shows.
  void OnFrameAfterMap(QWidget* window, Framed framed) override;
  // Puts the normal window type first in the window's _NET_WM_WINDOW_TYPE, before the
  // dialog type Qt gives a dialog: mutter attaches a modal dialog to its parent and
  // centres it there whatever its size hints say, but places no normal window that
  // tells its position (WM_NORMAL_HINTS, which Qt fills). _NET_WM_STATE_MODAL and
  // WM_TRANSIENT_FOR stay as they are.
  void KeepPosition(QWidget* window) override;
  // Gives the window a visual with an alpha channel (Qt's translucent background) before
  // its native window is made: mutter's compositor draws a shadow some 15 to 19 pixels
  // wide around every opaque override-redirect window, whatever its type or its
  // _GTK_FRAME_EXTENTS, and none around one with alpha. The window must still paint every
  // pixel opaque; without a compositor the X server shows its colours as they are.
  void CastNoShadow(QWidget* window) override;
  // Sets the window's _NET_FRAME_EXTENTS to none, as a window manager would for a window
  // it frames: Qt reads that property after every move of a window, and walks the tree
  // up to the root (three more round trips) where it finds none. And lets Qt take the
  // place the server tells with each move of the window (see the .cpp) rather than ask
  // for it again.
  void MarkFrameless(QWidget* window) override;
  bool ManagerTilesFullScreenWindows() override;
  void TakeKeyboard(QWidget* window) override;

 private:
  // Our own connection to the X server to wait on for the answer (see the .cpp); opened
  // at the first wait and kept.
  xcb_connection_t* waiter_ = nullptr;
};

}  // namespace picker
