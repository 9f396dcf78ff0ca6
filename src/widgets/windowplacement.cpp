#include "widgets/windowplacement.h"

#include <QWidget>

#include "base/screengeometry.h"
#include "platform/services.h"

namespace picker {

namespace {

// Places top-level `window` so that its outer size (its client area with `frame` around
// it, or its client area alone without one) is centred in `area`: half the room left on
// each axis, truncated toward zero, from the area's corner. The client area is placed,
// inside the frame's left and top sides.
void PlaceCentred(QWidget* window, const QRect& area, const std::optional<FrameExtents>& frame) {
  const FrameExtents sides = frame.value_or(FrameExtents{});
  const OuterSize outer = FramedSize(window->width(), window->height(), sides);
  const WindowPos pos =
      CenteredWindowPos({0, 0, area.width(), area.height()}, outer.width, outer.height);
  window->setGeometry(area.left() + pos.left + sides.left, area.top() + pos.top + sides.top,
                      window->width(), window->height());
}

}  // namespace

void CenterByFrame(QWidget* window, const QRect& area, WindowFrames& frames) {
  frames.KeepPosition(window);
  const std::optional<FrameExtents> frame = frames.Extents(window);
  PlaceCentred(window, area, frame);
  if (!frame) {
    // One move, as soon as the frame is known.
    frames.OnFrameAfterMap(
        window, [window, area](const FrameExtents& told) { PlaceCentred(window, area, told); });
  }
}

}  // namespace picker
