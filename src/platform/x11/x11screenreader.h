// The pointer position and the screen's pixels, read straight from the X server.
// Positions are the X screen's device pixels (root window coordinates), so the pixel
// read is the one under the pointer's hot spot even when the desktop is scaled.
#pragma once

#include <QPoint>
#include <optional>

#include "colour/tcolor.h"
#include "platform/core/screenblock.h"
#include "platform/core/screenpicklogic.h"

namespace picker {

class X11ScreenReader {
 public:
  // True when the program talks to an X server.
  static bool Available();
  // The pointer's hot spot in device pixels, now; nothing without an X connection or
  // while the pointer is on another X screen.
  static std::optional<QPoint> CursorPos();
  // Whether the pointer's left button is down now; nothing without an X connection.
  static std::optional<bool> LeftButtonHeld();
  // The colour of the device pixel at `device`.
  static PixelRead PixelAt(QPoint device);
  // The block of `radius` around `device`, read in one request and decoded as PixelAt
  // decodes, clipped to the screen that holds it; a block of kNoPixel when no screen
  // holds it; nothing when the server gives no pixels.
  static std::optional<PixelBlock> BlockAround(QPoint device, int radius);
};

}  // namespace picker
