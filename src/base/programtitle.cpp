#include "base/programtitle.h"

#include <locale.h>
#include <wctype.h>

#include <algorithm>
#include <optional>

#include "base/paths.h"
#include "base/utf8.h"

namespace picker {

namespace {

// The Unicode case mapping of the C library's built-in UTF-8 locale, whatever locale the
// user runs: the title must not change with the language setting.
wint_t ToLower(wint_t c) {
  static const locale_t utf8 = newlocale(LC_CTYPE_MASK, "C.UTF-8", locale_t{});
  if (utf8) return towlower_l(c, utf8);
  return c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c;
}

}  // namespace

std::string ApplicationTitle(const std::string& exePath) {
  std::string name = ExtractFileName(exePath);
  name.resize(std::min(name.size(), name.find('.')));
  std::string title;
  title.reserve(name.size());
  bool first = true;
  for (std::size_t i = 0; i < name.size();) {
    const std::size_t start = i;
    const std::optional<char32_t> c = DecodeUtf8At(name, i);
    if (!c || first) {
      // Kept byte for byte: a title stays bytes, where the shortcut's UTF-16 needs U+FFFD.
      title.append(name, start, i - start);
    } else {
      AppendUtf8(title, static_cast<char32_t>(ToLower(static_cast<wint_t>(*c))));
    }
    first = false;
  }
  return title;
}

}  // namespace picker
