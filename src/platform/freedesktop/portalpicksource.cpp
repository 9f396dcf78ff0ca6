#include "platform/freedesktop/portalpicksource.h"

namespace picker {

std::string PortalPickSource::Unavailable() {
  return picker_->Available() ? std::string() : "The desktop offers no colour pick portal.";
}

ScreenPixel PortalPickSource::Pick() {
  const PortalPick pick = picker_->Pick();
  return {pick.colour, pick.failed ? failureText_ : std::string()};
}

}  // namespace picker
