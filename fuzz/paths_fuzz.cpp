// Hands arbitrary text to the path-part functions: the parts always fit back together
// and each obeys its rule, whatever bytes the path holds.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "base/paths.h"

namespace {

void Check(bool ok) {
  if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view path(reinterpret_cast<const char*>(data), size);
  const std::string filePath = picker::ExtractFilePath(path);
  const std::string fileName = picker::ExtractFileName(path);
  const std::string fileDir = picker::ExtractFileDir(path);
  const std::string noExt = picker::RemoveFileExt(path);

  // The path part and the name part make up the whole path, split at the last "/".
  Check(filePath + fileName == path);
  Check(fileName.find('/') == std::string::npos);
  Check(filePath.empty() || filePath.back() == '/');

  // The directory part drops the final "/" unless it is the first or follows another.
  const bool keepsDelim = filePath.size() <= 1 || filePath[filePath.size() - 2] == '/';
  Check(fileDir == (keepsDelim ? filePath : filePath.substr(0, filePath.size() - 1)));

  // Removing the extension cuts at the last dot of the name part, or nowhere.
  Check(path.substr(0, noExt.size()) == noExt);
  const std::string_view removed = path.substr(noExt.size());
  if (removed.empty()) {
    Check(fileName.find('.') == std::string::npos);
  } else {
    Check(removed[0] == '.');
    Check(removed.find_first_of("./", 1) == std::string_view::npos);
    Check(noExt.size() >= filePath.size());
  }
  // Splitting again changes nothing.
  Check(picker::ExtractFileName(fileName) == fileName);
  Check(picker::ExtractFilePath(filePath) == filePath);
  return 0;
}
