#include "colour/webpalette.h"

#include <array>
#include <string>

#include "base/parse.h"

namespace picker {

namespace {

// Up to two characters from a 1-based position; none past the end of the text.
std::string_view Piece(std::string_view text, std::size_t position) {
  if (position > text.size()) return {};
  return text.substr(position - 1, 2);
}

}  // namespace

TColor WebColorToColor(std::string_view text, TColor fallback) {
  // "$00" and the pieces in stored order (blue, green, red): at most eight hexadecimal
  // digits, so a valid text always fits in 32 bits.
  std::string hex = "$00";
  hex += Piece(text, 6);
  hex += Piece(text, 4);
  hex += Piece(text, 2);
  return StrToIntDef(hex, fallback);
}

TColor WebPaletteColour(int entry) {
  // The texts are the one statement of the palette; their colours are read once.
  static const std::array<TColor, kWebPaletteSize> colours = [] {
    std::array<TColor, kWebPaletteSize> read{};
    for (std::size_t k = 0; k < read.size(); ++k) read[k] = WebColorToColor(WebPalette[k], 0);
    return read;
  }();
  return colours.at(static_cast<std::size_t>(entry));
}

}  // namespace picker
