// Where a top-level window first shows: centred by its outer frame, the frame the window
// manager puts around it.
#pragma once

#include <QRect>
#include <optional>

#include "base/screengeometry.h"

class QWidget;

namespace picker {

class WindowFrames;

// Centres `window`, not yet shown, in `area` by its outer size: its client area with the
// frame the window manager tells before the map around it, or its client area alone;
// where it tells no frame then, once more when it tells the frame after the map. Half the
// room left on each axis, truncated toward zero, from the area's corner; the client area
// is placed inside the frame's left and top sides. The window manager is told that the
// position is meant, so that it does not place the window by rules of its own.
void CenterByFrame(QWidget* window, const QRect& area, WindowFrames& frames);

}  // namespace picker
