// Error types of the program. Each carries the exact message that the user sees
// in the error box when it escapes an event handler.
#pragma once

#include <stdexcept>
#include <string>

namespace picker {

// Base of the program's own errors.
class Exception : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A broken precondition; the message reads "<message> (<unit>, line <n>)".
class EAssertionFailed : public Exception {
 public:
  EAssertionFailed(const std::string& message, const std::string& unit, int line);
};

// A text that was expected to be a whole number is not one.
class EConvertError : public Exception {
 public:
  using Exception::Exception;
};

}  // namespace picker
