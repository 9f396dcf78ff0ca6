/*
 * Pure string work behind the desktop's requests: action names to requests, an application id to
 * its object path, the check of such an id, and the choice of activation token. The functions
 * share no state and can be called in any order.
 */
#include "platform/core/desktopactions.h"

namespace picker {

std::optional<DesktopRequest> RequestOfAction(std::string_view name) {
  if (name == kPickAction) return DesktopRequest::kPick;
  if (name == kPickAndCopyAction) return DesktopRequest::kPickAndCopy;
  return std::nullopt;
}

std::string ApplicationObjectPath(std::string_view appId) {
  std::string path = "/";
  // For example "a.b-c" becomes "/a/b_c". The id is not checked here.
  for (const char c : appId) path += c == '.' ? '/' : c == '-' ? '_' : c;
  return path;
}

bool IsBusName(std::string_view appId) {
  if (appId.empty() || appId.size() > 255) return false;
  int elements = 0;
  // True while the next character would begin an element, so it catches "a..b" at the second dot
  // and, after the loop, a trailing dot as in "a.b.".
  bool elementStart = true;
  for (const char c : appId) {
    if (c == '.') {
      if (elementStart) return false;  // an empty element
      elementStart = true;
      continue;
    }
    const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == '-';
    const bool digit = c >= '0' && c <= '9';
    if (!letter && !digit) return false;
    if (elementStart) {
      if (digit) return false;
      ++elements;
      elementStart = false;
    }
  }
  return !elementStart && elements >= 2;
}

std::string ActivationTokenOf(const std::map<std::string, std::string>& platformData) {
  // The order sets the preference; an entry that is present but empty is passed over for the next
  // key.
  for (const char* key : {"activation-token", "desktop-startup-id"}) {
    const auto found = platformData.find(key);
    if (found != platformData.end() && !found->second.empty()) return found->second;
  }
  return {};
}

}  // namespace picker
