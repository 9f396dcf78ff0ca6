#include "platform/core/fileuri.h"

#include "base/format.h"

namespace picker {

namespace {

bool KeptAsIs(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
         c == '.' || c == '_' || c == '~' || c == '/';
}

}  // namespace

std::string FileUri(std::string_view absolutePath) {
  std::string uri = "file://";
  uri.reserve(uri.size() + absolutePath.size() * 3);
  for (const char ch : absolutePath) {
    const auto c = static_cast<unsigned char>(ch);
    if (KeptAsIs(c)) {
      uri += ch;
    } else {
      uri += '%' + IntToHex(c, 2);
    }
  }
  return uri;
}

}  // namespace picker
