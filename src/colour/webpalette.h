// The 216 web-safe colours of the palette grid: their "#rrggbb" texts, the grid's
// cell-to-entry rule and the reading of such a text as a colour.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "colour/tcolor.h"

namespace picker {

constexpr int kWebPaletteSize = 216;
// The grid that shows the palette: one column per red and green level pair, one row
// per blue level.
constexpr int kPaletteColumns = 36;
constexpr int kPaletteRows = 6;

namespace web_palette_detail {

// Each entry as "#rrggbb" and a terminating NUL, so the texts also serve as C strings.
using EntryText = std::array<char, 8>;

constexpr std::array<EntryText, kWebPaletteSize> MakeTexts() {
  constexpr char kLevelDigits[6][2] = {{'0', '0'}, {'3', '3'}, {'6', '6'},
                                       {'9', '9'}, {'c', 'c'}, {'f', 'f'}};
  std::array<EntryText, kWebPaletteSize> texts{};
  for (int k = 0; k < kWebPaletteSize; ++k) {
    // Red changes slowest, blue fastest.
    const int levels[3] = {k / 36, (k / 6) % 6, k % 6};
    EntryText& text = texts[static_cast<std::size_t>(k)];
    text[0] = '#';
    for (int channel = 0; channel < 3; ++channel) {
      text[static_cast<std::size_t>(1 + 2 * channel)] = kLevelDigits[levels[channel]][0];
      text[static_cast<std::size_t>(2 + 2 * channel)] = kLevelDigits[levels[channel]][1];
    }
    text[7] = '\0';
  }
  return texts;
}

inline constexpr std::array<EntryText, kWebPaletteSize> kTexts = MakeTexts();

constexpr std::array<std::string_view, kWebPaletteSize> MakeWebPalette() {
  std::array<std::string_view, kWebPaletteSize> palette{};
  for (std::size_t k = 0; k < palette.size(); ++k) palette[k] = {kTexts[k].data(), 7};
  return palette;
}

}  // namespace web_palette_detail

// Entry k (0..215) in lowercase "#rrggbb": each channel one of the levels 00, 33, 66,
// 99, cc, ff; red level k div 36, green (k div 6) mod 6, blue k mod 6.
inline constexpr std::array<std::string_view, kWebPaletteSize> WebPalette =
    web_palette_detail::MakeWebPalette();

// The entry shown in grid cell (col 0..35, row 0..5): the column block carries red,
// the column within its block green, the row blue.
constexpr int PaletteEntryOfCell(int col, int row) {
  return 36 * (col / 6) + 6 * (col % 6) + row;
}

// The colour of entry k (0..215) as 0x00BBGGRR: its text read by WebColorToColor.
TColor WebPaletteColour(int entry);

// Reads a web colour text as 0x00BBGGRR. The first character is never looked at; the
// two characters from the 2nd, 4th and 6th position (fewer where the text is shorter)
// are the red, green and blue digits. `fallback` when any of them is not a hexadecimal
// digit of either case; the empty text gives 0.
TColor WebColorToColor(std::string_view text, TColor fallback);

}  // namespace picker
