/*
 * Matches what a compositor captured to the toolkit's screens, in two independent ways: by the
 * name or corner of a single output, or by cutting one screen's rectangle out of a picture of the
 * whole layout. Both return nothing rather than guess.
 */
#include "platform/core/outputmatch.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace picker {

std::optional<std::size_t> ScreenOfOutput(const NamedPlace& output,
                                          const std::vector<NamedPlace>& screens) {
  // Unknown names are empty, and two of them must not count as a match. A name match wins even
  // where the corners differ.
  if (!output.name.empty()) {
    for (std::size_t i = 0; i < screens.size(); ++i) {
      if (screens[i].name == output.name) return i;
    }
  }
  std::optional<std::size_t> found;
  for (std::size_t i = 0; i < screens.size(); ++i) {
    if (screens[i].x != output.x || screens[i].y != output.y) continue;
    if (found) return std::nullopt;  // two screens there: no way to tell
    found = i;
  }
  return found;
}

std::optional<Rect> PartOfLayoutPicture(const Rect& screen, const std::vector<Rect>& screens,
                                        int width, int height) {
  if (screens.empty() || width <= 0 || height <= 0 ||
      std::find(screens.begin(), screens.end(), screen) == screens.end()) {
    return std::nullopt;
  }
  int left = screens.front().left, top = screens.front().top;
  int right = screens.front().Right(), bottom = screens.front().Bottom();
  for (const Rect& r : screens) {
    left = std::min(left, r.left);
    top = std::min(top, r.top);
    right = std::max(right, r.Right());
    bottom = std::max(bottom, r.Bottom());
  }
  if (right <= left || bottom <= top) return std::nullopt;
  const double scale = static_cast<double>(width) / (right - left);
  // Width sets the scale and height must agree with it: a 3000 x 1000 layout in a 4500 x 1500
  // picture gives 1.5 and passes, while a height of 1600 is refused.
  if (std::abs(scale * (bottom - top) - height) >= 1) return std::nullopt;
  auto at = [scale](int logical) { return static_cast<int>(std::lround(logical * scale)); };
  // Edges are rounded, not sizes, so screens that touch in the layout also touch in the picture,
  // with no gap or overlap.
  const int x = at(screen.left - left), y = at(screen.top - top);
  const int x2 = at(screen.Right() - left), y2 = at(screen.Bottom() - top);
  return Rect{x, y, std::min(x2, width) - x, std::min(y2, height) - y};
}

}  // namespace picker
