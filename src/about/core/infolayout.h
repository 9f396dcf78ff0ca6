// Placement arithmetic of the About window: fitting its panel around the controls and
// centring the window on the work area.
#pragma once

#include <span>

namespace picker {

// A control's place in its parent's client area.
struct LayoutRect {
  int left = 0, top = 0, width = 0, height = 0;
};

// How a self-sizing panel fits its controls: every control is shifted by (shiftX,
// shiftY) so that their bounding box begins `margin` pixels inside the border, and the
// panel's outer size is the box plus border and margin on every side.
struct FittedPanel {
  int shiftX = 0, shiftY = 0;
  int width = 0, height = 0;
};

// The fit for `controls` (positions inside the panel's client area). With no controls
// the panel is border and margin alone.
FittedPanel FitPanel(std::span<const LayoutRect> controls, int border, int margin);

// The desktop's work area: the screen without panels, right and bottom exclusive.
struct WorkArea {
  int left = 0, top = 0, right = 0, bottom = 0;
};

struct WindowPos {
  int left = 0, top = 0;
};

// The window's top-left corner: half the room the work area's size leaves beside the
// window's outer size, truncated toward zero. The work area's own left and top are not
// added, so the window lands at the centre of an area of that size placed at the
// screen's origin; a window larger than the area gets a negative position.
WindowPos CenteredWindowPos(const WorkArea& area, int outerWidth, int outerHeight);

}  // namespace picker
