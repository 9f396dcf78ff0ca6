#include "base/errors.h"

#include "base/format.h"

namespace picker {

EAssertionFailed::EAssertionFailed(const std::string& message, const std::string& unit, int line)
    : Exception(Format("%s (%s, line %d)", {message, unit, line})) {}

}  // namespace picker
