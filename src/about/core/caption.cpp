#include "about/core/caption.h"

#include <locale.h>
#include <wctype.h>

#include <algorithm>
#include <optional>

#include "base/format.h"
#include "base/paths.h"

namespace picker {

namespace {

// The Unicode case mapping of the C library's built-in UTF-8 locale, whatever locale the
// user runs: the title must not change with the language setting.
wint_t ToLower(wint_t c) {
  static const locale_t utf8 = newlocale(LC_CTYPE_MASK, "C.UTF-8", locale_t{});
  if (utf8) return towlower_l(c, utf8);
  return c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c;
}

// Decodes one UTF-8 character at `text[i]`, advancing `i`; nullopt (and one byte) for a
// byte that starts no well-formed character.
std::optional<char32_t> DecodeAt(const std::string& text, std::size_t& i) {
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
  const unsigned char lead = byte(i);
  if (lead < 0x80) {
    ++i;
    return lead;
  }
  const int extra = (lead & 0xE0) == 0xC0   ? 1
                    : (lead & 0xF0) == 0xE0 ? 2
                    : (lead & 0xF8) == 0xF0 ? 3
                                            : -1;
  if (extra < 0 || i + extra >= text.size()) {
    ++i;
    return std::nullopt;
  }
  char32_t c = lead & (0x3F >> extra);
  for (int k = 1; k <= extra; ++k) {
    if ((byte(i + k) & 0xC0) != 0x80) {
      ++i;
      return std::nullopt;
    }
    c = (c << 6) | (byte(i + k) & 0x3F);
  }
  static constexpr char32_t kLeast[] = {0, 0x80, 0x800, 0x10000};
  if (c < kLeast[extra] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
    ++i;
    return std::nullopt;
  }
  i += extra + 1;
  return c;
}

void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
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
    const std::optional<char32_t> c = DecodeAt(name, i);
    if (!c || first) {
      title.append(name, start, i - start);  // kept byte for byte
    } else {
      AppendUtf8(title, static_cast<char32_t>(ToLower(static_cast<wint_t>(*c))));
    }
    first = false;
  }
  return title;
}

std::string WindowCaption(const std::string& title, const std::string& version,
                          const std::string& formName) {
  return title + " " + Format("Ver.%s", {version}) + " - " + formName;
}

}  // namespace picker
