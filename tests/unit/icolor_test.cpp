#include "colour/icolor.h"

#include <gtest/gtest.h>

#include <array>

#include "base/errors.h"

namespace picker {
namespace {

struct HsvToRgbCase {
  double h, s, v;
  int r, g, b;
};

TEST(HsvToRgbTest, Table) {
  const HsvToRgbCase cases[] = {
      {0, 1, 1, 255, 0, 0},         {360, 1, 1, 255, 0, 0},     {120, 1, 1, 0, 255, 0},
      {240, 1, 1, 0, 0, 255},       {60, 1, 1, 255, 255, 0},    {300, 1, 1, 255, 0, 255},
      {30, 1, 1, 255, 127, 0},      {359, 1, 1, 255, 0, 4},     {200, 0.5, 0.5, 63, 106, 127},
      {0, 0, 0.6, 152, 152, 152},   {0, 0, 0.5, 127, 127, 127}, {0, 0, 1, 255, 255, 255},
      {123, 0, 0.6, 152, 152, 152},  // grey ignores the hue
      {0, 0.99, 1, 255, 2, 2},      {180, 1, 1, 0, 255, 255},   {30, 0.01, 1, 255, 253, 252},
  };
  for (const auto& c : cases) {
    std::uint8_t r = 1, g = 1, b = 1;
    HsvToRgb(c.h, c.s, c.v, r, g, b);
    EXPECT_EQ((std::array<int, 3>{r, g, b}), (std::array<int, 3>{c.r, c.g, c.b}))
        << "H=" << c.h << " S=" << c.s << " V=" << c.v;
  }
}

TEST(HsvToRgbTest, HueOutOfRangeRaisesWithExactTextAndWritesNothing) {
  struct Case {
    double h;
    const char* message;
  } cases[] = {
      {-0.5, "0 >   H:-0.5 (iColor, line 88)"},
      {-1e-10, "0 >   H:-1E-10 (iColor, line 88)"},
      {360.5, "H > 360:360.5 (iColor, line 89)"},
      {400, "H > 360:400 (iColor, line 89)"},
  };
  for (const auto& c : cases) {
    std::uint8_t r = 7, g = 8, b = 9;
    try {
      HsvToRgb(c.h, 1, 1, r, g, b);
      ADD_FAILURE() << "no error for " << c.h;
    } catch (const EAssertionFailed& e) {
      EXPECT_STREQ(e.what(), c.message);
    }
    EXPECT_EQ((std::array<int, 3>{r, g, b}), (std::array<int, 3>{7, 8, 9}));
  }
}

struct RgbToHsvCase {
  int r, g, b;
  double h, s, v;
};

TEST(RgbToHsvTest, Table) {
  const RgbToHsvCase cases[] = {
      {0, 0, 0, 0, 0, 0},
      {255, 255, 255, 0, 0, 1},
      {128, 128, 128, 0, 0, 128.0 / 255},
      {255, 255, 0, 60, 1, 1},
      {255, 0, 255, 300, 1, 1},
      {0, 255, 0, 120, 1, 1},
      {0, 0, 255, 240, 1, 1},
      {255, 127, 0, 29.88235294117647, 1, 1},
      {18, 52, 86, 210, 68.0 / 86, 86.0 / 255},
      {1, 0, 0, 0, 1, 1.0 / 255},
      {255, 0, 1, 359.7647058823529, 1, 1},
      {0, 255, 255, 180, 1, 1},  // green/blue tie goes to green
  };
  for (const auto& c : cases) {
    double h = -1, s = -1, v = -1;
    RgbToHsv(c.r, c.g, c.b, h, s, v);
    EXPECT_NEAR(h, c.h, 1e-12) << c.r << "," << c.g << "," << c.b;
    EXPECT_NEAR(s, c.s, 1e-15) << c.r << "," << c.g << "," << c.b;
    EXPECT_NEAR(v, c.v, 1e-15) << c.r << "," << c.g << "," << c.b;
  }
}

TEST(RgbToHsvTest, HueNeverReaches360) {
  for (int r = 0; r < 256; r += 5) {
    for (int g = 0; g < 256; g += 5) {
      for (int b = 0; b < 256; b += 5) {
        double h, s, v;
        RgbToHsv(r, g, b, h, s, v);
        ASSERT_GE(h, 0);
        ASSERT_LT(h, 360);
      }
    }
  }
}

TEST(RgbToHsvTest, PrimariesSecondariesBlackAndWhiteRoundTrip) {
  // (The way back truncates: a channel strictly between 0 and 255 may come back one
  // lower, so only the extremes are exact.)
  const std::uint8_t colours[][3] = {{255, 0, 0},   {0, 255, 0},   {0, 0, 255}, {255, 255, 0},
                                     {0, 255, 255}, {255, 0, 255}, {0, 0, 0},   {255, 255, 255}};
  for (const auto& c : colours) {
    double h, s, v;
    RgbToHsv(c[0], c[1], c[2], h, s, v);
    std::uint8_t r = 7, g = 7, b = 7;
    HsvToRgb(h, s, v, r, g, b);
    EXPECT_EQ((std::array<int, 3>{r, g, b}), (std::array<int, 3>{c[0], c[1], c[2]}))
        << int(c[0]) << "," << int(c[1]) << "," << int(c[2]) << " via " << h << "," << s << ","
        << v;
  }
}

}  // namespace
}  // namespace picker
