// Hands arbitrary text to WebColorToColor: it never crashes, gives either the fallback
// or a plain RGB colour, ignores the first character, and reads the digit pairs.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <string>
#include <string_view>

#include "colour/webpalette.h"

namespace {

void Check(bool ok) {
  if (!ok) std::abort();
}

int HexDigitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace picker;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  // No text reads as this, so it marks the fallback.
  constexpr TColor kSentinel = std::numeric_limits<TColor>::min();
  constexpr TColor kOtherFallback = 0x123456;
  const TColor color = WebColorToColor(text, kSentinel);

  // The digits that count are those at the 2nd to 7th position, as far as they exist.
  bool allHex = true;
  for (std::size_t i = 1; i < 7 && i < text.size(); ++i) allHex &= HexDigitValue(text[i]) >= 0;

  if (!allHex) {
    Check(color == kSentinel);
    Check(WebColorToColor(text, kOtherFallback) == kOtherFallback);
  } else {
    Check(color >= 0 && color <= 0xFFFFFF);
    Check(WebColorToColor(text, kOtherFallback) == color);
    if (text.size() >= 7) {
      auto pair = [&](std::size_t at) {
        return 16 * HexDigitValue(text[at]) + HexDigitValue(text[at + 1]);
      };
      Check(RedOf(color) == pair(1) && GreenOf(color) == pair(3) && BlueOf(color) == pair(5));
    }
  }

  if (!text.empty()) {
    std::string other(text);
    for (char first : {'#', '\0', '0', 'g', '\xff'}) {
      other[0] = first;
      Check(WebColorToColor(other, kSentinel) == color);
    }
  }
  return 0;
}
