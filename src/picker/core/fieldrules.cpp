#include "picker/core/fieldrules.h"

#include <algorithm>

#include "base/parse.h"

namespace picker {

std::int32_t ClampedFieldValue(std::string_view text, std::int32_t limit) {
  return std::clamp(StrToIntDef(text, 0), 0, limit);
}

std::int64_t SteppedFieldValue(std::string_view text, std::int32_t limit, FieldStep step) {
  const std::int64_t n = StrToIntDef(text, 0);
  switch (step) {
    case FieldStep::Up:
      return std::min<std::int64_t>(n + 1, limit);
    case FieldStep::Down:
      return std::max<std::int64_t>(n - 1, 0);
    case FieldStep::PageUp:
      return std::min<std::int64_t>(n + 10, limit);
    case FieldStep::PageDown:
      return std::max<std::int64_t>(n - 10, 0);
  }
  return n;
}

}  // namespace picker
