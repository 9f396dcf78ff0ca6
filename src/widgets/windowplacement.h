// Where a top-level window first shows: centred by its outer frame, the frame the window
// manager puts around it.
#pragma once

#include <QRect>
#include <optional>

#include "base/screengeometry.h"

class QWidget;

namespace picker {

class WindowFrames;

// Places top-level `window` so that its outer size (its client area with `frame` around
// it, or its client area alone without one) is centred in `area`: half the room left on
// each axis, truncated toward zero, from the area's corner. The client area is placed,
// inside the frame's left and top sides.
void CentreByFrame(QWidget* window, const QRect& area, const std::optional<FrameExtents>& frame);

// Centres `window`, not yet shown, in `area` by the frame the window manager tells before
// the map; where it tells none then, once more when it tells the frame after the map.
void CentreByFrame(QWidget* window, const QRect& area, WindowFrames& frames);

}  // namespace picker
