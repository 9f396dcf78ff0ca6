#include "portalpicksource.h"

namespace picker {

std::string PortalPickSource::Unavailable() {
  return picker_->Available() ? std::string() : "The desktop offers no colour pick portal.";
}

}  // namespace picker
