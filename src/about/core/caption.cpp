/*
 * Joins title, version and form name into one caption; no part is trimmed or checked.
 */
#include "about/core/caption.h"

#include "base/format.h"

namespace picker {

std::string WindowCaption(const std::string& title, const std::string& version,
                          const std::string& formName) {
  return title + " " + Format("Ver.%s", {version}) + " - " + formName;
}

}  // namespace picker
