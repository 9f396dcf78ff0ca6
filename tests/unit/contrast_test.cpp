#include "colour/contrast.h"

#include <gtest/gtest.h>

#include <cmath>

#include "support/scoped_locale.h"

namespace picker {
namespace {

// Pairs whose figures were read from the reference checkers (the accessibility engine's
// WCAG ratio, APCA's own package): text colour, background, ratio, Lc, and the line.
struct Case {
  const char* name;
  TColor text, background;
  double ratio, lc;
  const char* line;
};

const Case kCases[] = {
    {"black on white", RgbColor(0, 0, 0), clWhite, 21, 106.04067321268862,
     "21.00:1 AAA \u00B7 Lc 106"},
    {"white on black", clWhite, RgbColor(0, 0, 0), 21, -107.88473318309848,
     "21.00:1 AAA \u00B7 Lc -107"},
    {"grey 136 on white", RgbColor(136, 136, 136), clWhite, 3.5448862152994005, 63.056469930209424,
     "3.54:1 AA large \u00B7 Lc 63"},
    {"white on grey 136: the polarity changes Lc", clWhite, RgbColor(136, 136, 136),
     3.5448862152994005, -68.54146436644962, "3.54:1 AA large \u00B7 Lc -68"},
    {"grey 118 on white, the lightest AA grey", RgbColor(118, 118, 118), clWhite, 4.542224959605253,
     71.57239122246544, "4.54:1 AA \u00B7 Lc 71"},
    {"orange on white: 2.518 reads 2.51", RgbColor(255, 128, 0), clWhite, 2.5180856726179965,
     48.69159678174567, "2.51:1 \u00B7 Lc 48"},
    {"just under 4.5: never shown as 4.50 AA", RgbColor(154, 108, 90), clWhite, 4.499999851006519,
     0, "4.49:1 AA large \u00B7 Lc "},
    {"just under 3 on black", RgbColor(51, 100, 44), RgbColor(0, 0, 0), 2.999999873712814, 0,
     "2.99:1 \u00B7 Lc "},
    {"just under 7 on white", RgbColor(150, 15, 177), clWhite, 6.999998690908576, 0,
     "6.99:1 AA \u00B7 Lc "},
    {"grey 89 on white, just over 7", RgbColor(89, 89, 89), clWhite, 7.004729208035935,
     84.29007764690594, "7.00:1 AAA \u00B7 Lc 84"},
    {"near black on black: the soft clamp leaves no contrast", RgbColor(40, 40, 40),
     RgbColor(0, 0, 0), 1.424380207520071, 0, "1.42:1 \u00B7 Lc 0"},
    {"red on blue", RgbColor(255, 0, 0), RgbColor(0, 0, 255), 2.148936170212766,
     -20.313299765604636, "2.14:1 \u00B7 Lc -20"},
    {"the same colour", clWhite, clWhite, 1, 0, "1.00:1 \u00B7 Lc 0"},
};

TEST(Contrast, RatioLcAndLineOfEachPair) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    const Contrast contrast = ContrastOf(c.text, c.background);
    EXPECT_NEAR(contrast.ratio, c.ratio, 1e-12);
    EXPECT_DOUBLE_EQ(ContrastRatio(c.background, c.text), contrast.ratio);
    std::string line = c.line;
    // Lc 0 above stands for "not pinned here": those pairs are about the ratio's rounding.
    if (line.back() == ' ') {
      line += LcDigits(contrast.lc);
    } else {
      EXPECT_NEAR(contrast.lc, c.lc, 1e-9);
    }
    EXPECT_EQ(ContrastLine(contrast), line);
  }
}

TEST(Contrast, LevelsFromTheUnroundedRatio) {
  struct Level {
    double ratio;
    WcagLevel level;
    const char* digits;
  } levels[] = {
      {2.9999999, WcagLevel::kNone, "2.99"},
      {3, WcagLevel::kAaLarge, "3.00"},
      {4.4999999, WcagLevel::kAaLarge, "4.49"},
      {4.5, WcagLevel::kAa, "4.50"},
      {6.9999999, WcagLevel::kAa, "6.99"},
      {7, WcagLevel::kAaa, "7.00"},
      {1, WcagLevel::kNone, "1.00"},
      {21, WcagLevel::kAaa, "21.00"},
      {4.57, WcagLevel::kAa, "4.57"},
      {12.349999, WcagLevel::kAaa, "12.34"},
  };
  for (const Level& l : levels) {
    SCOPED_TRACE(l.ratio);
    EXPECT_EQ(WcagLevelOf(l.ratio), l.level);
    EXPECT_EQ(RatioDigits(l.ratio), l.digits);
  }
}

TEST(Contrast, LcRoundedTowardZero) {
  EXPECT_EQ(LcDigits(67.999), "67");
  EXPECT_EQ(LcDigits(-45.9), "-45");
  EXPECT_EQ(LcDigits(-0.4), "0");
  EXPECT_EQ(LcDigits(106.04), "106");
}

TEST(Contrast, WordsAndCopiedTextInEveryLocale) {
  for (const char* locale : testing::kNumberLocales) {
    testing::ScopedLocale scoped(locale);
    ASSERT_TRUE(scoped.ok()) << locale << " is not installed";
    const Contrast grey = ContrastOf(RgbColor(118, 118, 118), clWhite);
    EXPECT_EQ(RatioText(grey), "4.54:1") << locale;
    EXPECT_EQ(ContrastWords(grey), "contrast 4.54 to 1, AA, Lc 71") << locale;
    EXPECT_EQ(ContrastWords(ContrastOf(clWhite, clWhite)), "contrast 1.00 to 1, Lc 0") << locale;
    EXPECT_EQ(ContrastWords(ContrastOf(RgbColor(136, 136, 136), clWhite)),
              "contrast 3.54 to 1, AA large, Lc 63")
        << locale;
  }
}

}  // namespace
}  // namespace picker
