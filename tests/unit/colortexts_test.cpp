#include "colour/colortexts.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace picker {
namespace {

using Texts = std::array<std::string, 6>;

struct TextsCase {
  const char* name;
  TColor color;
  Texts texts;
};

TEST(ColorToTextsTest, SixFormsInMenuOrder) {
  const TextsCase cases[] = {
      {"black",
       RgbColor(0, 0, 0),
       {"R=000,G=000,B=000", "COLOR=clBlack", "RGB(  0,  0,  0);", "TColor(0);", "(TColor)0;",
        "#000000;"}},
      {"white",
       RgbColor(255, 255, 255),
       {"R=255,G=255,B=255", "COLOR=clWhite", "RGB(255,255,255);", "TColor(16777215);",
        "(TColor)16777215;", "#FFFFFF;"}},
      {"distinct channels",
       RgbColor(12, 11, 10),
       {"R=012,G=011,B=010", "COLOR=$000A0B0C", "RGB( 12, 11, 10);", "TColor(658188);",
        "(TColor)658188;", "#0C0B0A;"}},
      {"orange",
       RgbColor(255, 128, 0),
       {"R=255,G=128,B=000", "COLOR=$000080FF", "RGB(255,128,  0);", "TColor(33023);",
        "(TColor)33023;", "#FF8000;"}},
      {"near white has no name",
       RgbColor(254, 255, 255),
       {"R=254,G=255,B=255", "COLOR=$00FFFFFE", "RGB(254,255,255);", "TColor(16777214);",
        "(TColor)16777214;", "#FEFFFF;"}},
      {"money green",
       RgbColor(192, 220, 192),
       {"R=192,G=220,B=192", "COLOR=clMoneyGreen", "RGB(192,220,192);", "TColor(12639424);",
        "(TColor)12639424;", "#C0DCC0;"}},
      {"red",
       RgbColor(255, 0, 0),
       {"R=255,G=000,B=000", "COLOR=clRed", "RGB(255,  0,  0);", "TColor(255);", "(TColor)255;",
        "#FF0000;"}},
      {"one-digit channels",
       RgbColor(7, 42, 10),
       {"R=007,G=042,B=010", "COLOR=$000A2A07", "RGB(  7, 42, 10);", "TColor(666119);",
        "(TColor)666119;", "#072A0A;"}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ColorToTexts(c.color), c.texts) << c.name;
  }
}

TEST(ColorToTextsTest, TextsArePrintableAsciiWithoutHotkeyMarkers) {
  for (TColor color : {0, 255, 33023, 658188, 0x123456, 0xFFFFFF}) {
    for (const std::string& text : ColorToTexts(color)) {
      EXPECT_FALSE(text.empty());
      EXPECT_EQ(text.find('&'), std::string::npos) << text;
      EXPECT_NE(text.back(), ' ') << text;
      for (char ch : text) EXPECT_TRUE(ch >= 0x20 && ch < 0x7F) << text;
    }
  }
}

TEST(ColorToStringTest, EveryNamedColour) {
  struct Case {
    int r, g, b;
    const char* name;
  } const cases[] = {
      {0, 0, 0, "clBlack"},       {128, 0, 0, "clMaroon"},         {0, 128, 0, "clGreen"},
      {128, 128, 0, "clOlive"},   {0, 0, 128, "clNavy"},           {128, 0, 128, "clPurple"},
      {0, 128, 128, "clTeal"},    {128, 128, 128, "clGray"},       {192, 192, 192, "clSilver"},
      {255, 0, 0, "clRed"},       {0, 255, 0, "clLime"},           {255, 255, 0, "clYellow"},
      {0, 0, 255, "clBlue"},      {255, 0, 255, "clFuchsia"},      {0, 255, 255, "clAqua"},
      {255, 255, 255, "clWhite"}, {192, 220, 192, "clMoneyGreen"}, {166, 202, 240, "clSkyBlue"},
      {255, 251, 240, "clCream"}, {160, 160, 164, "clMedGray"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ColorToString(RgbColor(c.r, c.g, c.b)), c.name) << c.r << "," << c.g << "," << c.b;
  }
}

TEST(ColorToStringTest, UnnamedValuesInEightHexDigitsBlueFirst) {
  struct Case {
    TColor color;
    const char* text;
  } const cases[] = {
      {0x000001, "$00000001"},  // one off black
      {0x0000FE, "$000000FE"},  // one off red
      {0xA0A0A4, "$00A0A0A4"},  // medium gray's channels swapped
      {0xABCDEF, "$00ABCDEF"},
      {0x01000000, "$01000000"},                       // a high byte never matches a name
      {static_cast<TColor>(0xFFFFFFFF), "$FFFFFFFF"},  // all 32 bits compared and shown
  };
  for (const auto& c : cases) EXPECT_EQ(ColorToString(c.color), c.text) << c.text;
}

TEST(ColorToRGBTest, PlainColoursPassAndReferencesResolveByLowByte) {
  SystemColors palette{};
  for (int i = 0; i < kSystemColorCount; ++i) palette[static_cast<std::size_t>(i)] = 0x010101 * i;
  palette[15] = 0xF0F0F0;
  palette[8] = 0x000000;

  struct Case {
    const char* name;
    TColor color, expected;
  } const cases[] = {
      {"black", 0, 0},
      {"plain value", 0x123456, 0x123456},
      {"white", 0xFFFFFF, 0xFFFFFF},
      {"largest positive value", 0x7FFFFFFF, 0x7FFFFFFF},
      {"button face", clBtnFace, 0xF0F0F0},
      {"window text (index 8)", kSystemColorBase | 8, 0x000000},
      {"highlight (index 13)", kSystemColorBase | 13, 0x0D0D0D},
      {"index 0", kSystemColorBase, 0},
      {"last index", kSystemColorBase | 30, 0x1E1E1E},
      {"only the low byte counts", static_cast<TColor>(0x80AB0D00 | 13), 0x0D0D0D},
      {"unknown index", kSystemColorBase | 31, 0},
      {"failed pixel read (-1)", -1, 0},
  };
  for (const auto& c : cases) EXPECT_EQ(ColorToRGB(c.color, palette), c.expected) << c.name;
}

TEST(ColorToRGBTest, ResultIsAlwaysPlainRgb) {
  SystemColors palette{};
  palette.fill(-1);  // a palette entry that is itself not a plain colour
  EXPECT_EQ(ColorToRGB(clBtnFace, palette), 0xFFFFFF);
}

}  // namespace
}  // namespace picker
