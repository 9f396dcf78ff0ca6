/*
 * Turns the caller's texts into new strings, by one erase or one Format call.
 */
#include "about/core/infotexts.h"

#include "base/format.h"

namespace picker {

std::string OsVersionLabelText(std::string_view osVersion) {
  constexpr std::string_view kVendor = "Microsoft ";
  std::string text(osVersion);
  // Without a match the text comes back unchanged; "Microsoft Windows" gives "Windows".
  if (const std::size_t at = text.find(kVendor); at != std::string::npos) {
    text.erase(at, kVendor.size());
  }
  return text;
}

std::string MailRequest(std::string_view address, std::string_view fileName) {
  return Format("mailto:%s?subject=from [%s] user", {address, fileName});
}

}  // namespace picker
