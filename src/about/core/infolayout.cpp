/*
 * Grows one bounding box over the controls' rectangles, then derives the shift and outer size from
 * it.
 */
#include "about/core/infolayout.h"

#include <algorithm>

namespace picker {

FittedPanel FitPanel(std::span<const LayoutRect> controls, int border, int margin) {
  const int around = 2 * (border + margin);
  if (controls.empty()) return {0, 0, around, around};
  int left = controls.front().left, top = controls.front().top;
  int right = left + controls.front().width, bottom = top + controls.front().height;
  for (const LayoutRect& r : controls) {
    left = std::min(left, r.left);
    top = std::min(top, r.top);
    right = std::max(right, r.left + r.width);
    bottom = std::max(bottom, r.top + r.height);
  }
  // The shift omits the border because positions are client-relative: left 10, width 50, border 1,
  // margin 4 give shiftX -6, width 60.
  return {margin - left, margin - top, right - left + around, bottom - top + around};
}

}  // namespace picker
