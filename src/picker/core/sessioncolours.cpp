#include "picker/core/sessioncolours.h"

#include <algorithm>

namespace picker {

void SessionColours::Take(TColor colour) {
  auto found = std::find(colours_.begin(), colours_.end(), colour);
  if (found == colours_.end()) {
    if (colours_.size() == kSessionColourLimit) colours_.pop_back();
    colours_.insert(colours_.begin(), colour);
  } else {
    std::rotate(colours_.begin(), found, found + 1);
  }
}

}  // namespace picker
