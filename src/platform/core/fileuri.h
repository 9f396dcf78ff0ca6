// The file URI of a local path, as freedesktop services expect it.
#pragma once

#include <string>
#include <string_view>

namespace picker {

// "file://" followed by the absolute path with every byte other than an unreserved
// character (letters, digits, "-", ".", "_", "~") or "/" percent-encoded in uppercase
// hexadecimal. Works on bytes, so any file name, valid UTF-8 or not, survives the trip.
std::string FileUri(std::string_view absolutePath);

}  // namespace picker
