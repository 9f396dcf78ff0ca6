#include "outputmatch.h"

namespace picker {

std::optional<std::size_t> ScreenOfOutput(const NamedPlace& output,
                                          const std::vector<NamedPlace>& screens) {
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

}  // namespace picker
