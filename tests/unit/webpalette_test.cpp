#include "colour/webpalette.h"

#include <gtest/gtest.h>

#include <cctype>
#include <set>
#include <string>

namespace picker {
namespace {

// The palette is a compile-time table.
static_assert(WebPalette[0] == "#000000" && WebPalette[215] == "#ffffff");

TEST(WebPaletteTest, EntriesNamedInTheLayout) {
  struct Case {
    int index;
    const char* text;
  } const cases[] = {
      {0, "#000000"},  {1, "#000033"},  {5, "#0000ff"},   {6, "#003300"},
      {36, "#330000"}, {43, "#333333"}, {135, "#99cc99"}, {215, "#ffffff"},
  };
  for (const auto& c : cases) EXPECT_EQ(WebPalette[c.index], c.text) << c.index;
}

TEST(WebPaletteTest, EveryEntryConvertsToItsLevelsTimes51AndAllDiffer) {
  std::set<TColor> seen;
  for (int k = 0; k < kWebPaletteSize; ++k) {
    const std::string_view text = WebPalette[static_cast<std::size_t>(k)];
    EXPECT_EQ(text.size(), 7u) << k;
    EXPECT_EQ(text.find_first_not_of("#0369cf"), std::string_view::npos) << text;
    const TColor levels = RgbColor(51 * (k / 36), 51 * (k / 6 % 6), 51 * (k % 6));
    const TColor color = WebColorToColor(text, -1);
    EXPECT_EQ(color, levels) << text;
    EXPECT_EQ(WebPaletteColour(k), levels) << k;
    seen.insert(color);
  }
  EXPECT_EQ(seen.size(), 216u);
}

TEST(PaletteEntryOfCellTest, GridExamples) {
  struct Case {
    int col, row;
    const char* text;
  } const cases[] = {
      {0, 0, "#000000"}, {0, 5, "#0000ff"}, {1, 0, "#003300"},  {5, 0, "#00ff00"},
      {6, 0, "#330000"}, {7, 2, "#333366"}, {30, 0, "#ff0000"}, {35, 5, "#ffffff"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(WebPalette[PaletteEntryOfCell(c.col, c.row)], c.text) << c.col << "," << c.row;
  }
}

TEST(PaletteEntryOfCellTest, EveryEntryStandsInExactlyOneCell) {
  std::set<int> entries;
  for (int col = 0; col < kPaletteColumns; ++col) {
    for (int row = 0; row < kPaletteRows; ++row) {
      const int entry = PaletteEntryOfCell(col, row);
      ASSERT_GE(entry, 0);
      ASSERT_LT(entry, kWebPaletteSize);
      entries.insert(entry);
      // Block of columns: red; column in block: green; row: blue.
      EXPECT_EQ(WebColorToColor(WebPalette[entry], -1),
                RgbColor(51 * (col / 6), 51 * (col % 6), 51 * row))
          << col << "," << row;
    }
  }
  EXPECT_EQ(entries.size(), 216u);
}

TEST(WebColorToColorTest, Texts) {
  constexpr TColor kFallback = 0x5A5A5A;
  struct Case {
    const char* name;
    std::string text;
    TColor expected;
  } const cases[] = {
      {"red", "#ff0000", 0x0000FF},
      {"blue", "#0000ff", 0xFF0000},
      {"white", "#ffffff", 0xFFFFFF},
      {"mixed", "#336699", 0x996633},
      {"upper-case digits", "#FFCC99", 0x99CCFF},
      {"mixed case", "#aBcDeF", 0xEFCDAB},
      {"any first character", "x336699", 0x996633},
      {"blank as first character", " 336699", 0x996633},
      {"digit as first character", "9336699", 0x996633},
      {"NUL as first character",
       std::string("\0"
                   "336699",
                   7),
       0x996633},
      {"characters after the blue pair ignored", "#336699zz", 0x996633},
      {"empty text", "", 0},
      {"first character alone", "#", 0},
      {"red pair only", "#ab", 0xAB},
      {"red pair and half of green", "#abc", 0xCAB},  // "$00" + "c" + "ab"
      {"blue pair cut short", "#abcde", 0xECDAB},     // "$00" + "e" + "cd" + "ab"
      {"bad digit in red", "#g00000", kFallback},
      {"bad digit in red, second place", "#0g0000", kFallback},
      {"bad digit in green", "#00z000", kFallback},
      {"bad digit in green, second place", "#000-00", kFallback},
      {"bad digit in blue", "#0000 0", kFallback},
      {"bad digit in blue, second place", "#00000x", kFallback},
      {"sign in a pair", "#+10000", kFallback},
      {"hex prefix in a pair", "#0x0000", kFallback},
      {"bad digit in a short text", "#0g", kFallback},
  };
  for (const auto& c : cases) EXPECT_EQ(WebColorToColor(c.text, kFallback), c.expected) << c.name;
}

TEST(WebColorToColorTest, UpperCasePaletteTextsGiveTheSameColours) {
  for (std::string_view entry : WebPalette) {
    std::string upper(entry);
    for (char& ch : upper) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    EXPECT_EQ(WebColorToColor(upper, -1), WebColorToColor(entry, -1)) << entry;
  }
}

}  // namespace
}  // namespace picker
