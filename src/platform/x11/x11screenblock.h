// The device pixels around a point, read from the X server's root window in one request
// and decoded as the one-pixel read of the pick decodes them.
#pragma once

#include <QPoint>
#include <optional>

#include "platform/screenblock.h"

namespace picker {

// The block of `radius` around `device` (root window coordinates), clipped to the screen
// that holds it; a block of kNoPixel when no screen holds it; nothing when the server
// gives no pixels (no X connection, an error, a format without colour channels).
std::optional<PixelBlock> ReadX11Block(QPoint device, int radius);

}  // namespace picker
