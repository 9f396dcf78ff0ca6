#include "base/paths.h"

namespace picker {

namespace {

// Length of the path part: one past the last delimiter, 0 when there is none.
std::size_t PathPartLength(std::string_view path) {
  const std::size_t last = path.rfind(kPathDelim);
  return last == std::string_view::npos ? 0 : last + 1;
}

}  // namespace

std::string ExtractFilePath(std::string_view path) {
  return std::string(path.substr(0, PathPartLength(path)));
}

std::string ExtractFileName(std::string_view path) {
  return std::string(path.substr(PathPartLength(path)));
}

std::string ExtractFileDir(std::string_view path) {
  std::size_t length = PathPartLength(path);
  // A "/" that starts the path or follows another "/" is part of a root, not a separator.
  if (length > 1 && path[length - 2] != kPathDelim) --length;
  return std::string(path.substr(0, length));
}

std::string RemoveFileExt(std::string_view path) {
  constexpr char kDotOrDelim[] = {'.', kPathDelim, '\0'};
  const std::size_t last = path.find_last_of(kDotOrDelim);
  if (last == std::string_view::npos || path[last] != '.') return std::string(path);
  return std::string(path.substr(0, last));
}

}  // namespace picker
