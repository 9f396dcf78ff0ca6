#include "about/core/caption.h"

#include <algorithm>

#include "base/format.h"
#include "base/paths.h"

namespace picker {

std::string ApplicationTitle(const std::string& exePath) {
  std::string title = ExtractFileName(exePath);
  title.resize(std::min(title.size(), title.find('.')));
  for (std::size_t i = 1; i < title.size(); ++i) {
    if (title[i] >= 'A' && title[i] <= 'Z') title[i] = static_cast<char>(title[i] - 'A' + 'a');
  }
  return title;
}

std::string WindowCaption(const std::string& title, const std::string& version,
                          const std::string& formName) {
  return title + " " + Format("Ver.%s", {version}) + " - " + formName;
}

}  // namespace picker
