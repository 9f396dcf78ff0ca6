// The text of a window caption.
#pragma once

#include <string>

namespace picker {

// "<title> Ver.<version> - <formName>"; with an empty version the version part is "Ver."
// alone.
std::string WindowCaption(const std::string& title, const std::string& version,
                          const std::string& formName);

}  // namespace picker
