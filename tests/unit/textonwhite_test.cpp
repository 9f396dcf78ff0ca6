#include "about/core/textonwhite.h"

#include <gtest/gtest.h>

namespace picker {
namespace {

TEST(TextOnWhiteTest, DarkWindowTextStaysLightOneBecomesBlack) {
  const struct {
    const char* name;
    TColor windowText;
    TColor drawn;
  } cases[] = {
      {"Black", clBlack, clBlack},
      {"DefaultScheme", RgbColor(0x20, 0x20, 0x20), RgbColor(0x20, 0x20, 0x20)},
      {"DarkBlue", clNavy, clNavy},
      {"GreyJustReadable", RgbColor(0x76, 0x76, 0x76), RgbColor(0x76, 0x76, 0x76)},  // 4.54
      {"GreyJustUnreadable", RgbColor(0x77, 0x77, 0x77), clBlack},                   // 4.48
      {"DarkerSchemeWhite", clWhite, clBlack},
      {"LightGrey", RgbColor(0xE7, 0xE4, 0xE0), clBlack},
      {"Yellow", RgbColor(0xFF, 0xFF, 0x00), clBlack},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(TextColorOnWhite(c.windowText), c.drawn);
  }
}

TEST(TextOnWhiteTest, ContrastRatioEnds) {
  EXPECT_DOUBLE_EQ(ContrastRatio(clBlack, clWhite), 21.0);
  EXPECT_DOUBLE_EQ(ContrastRatio(clWhite, clBlack), 21.0);
  EXPECT_DOUBLE_EQ(ContrastRatio(clMaroon, clMaroon), 1.0);
  EXPECT_NEAR(ContrastRatio(clNavy, clWhite), 16.01, 0.01);
}

}  // namespace
}  // namespace picker
