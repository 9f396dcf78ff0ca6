// The window manager's frames on an X11 desktop: the EWMH _NET_FRAME_EXTENTS of a
// top-level window, asked for with _NET_REQUEST_FRAME_EXTENTS before it is mapped.
#pragma once

#include "platform/services.h"

namespace picker {

class X11WindowFrames : public WindowFrames {
 public:
  // Creates the window's native window if needed, asks the window manager for the frame
  // it will put around it and waits a short, bounded time for the answer. Nothing off
  // X11, without a window manager, or when the window manager does not answer.
  std::optional<FrameExtents> Extents(QWidget* window) override;
};

}  // namespace picker
