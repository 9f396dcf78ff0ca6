// Layout arithmetic of the About window: fitting its panel around the controls.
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

}  // namespace picker
