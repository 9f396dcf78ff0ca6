// The colour conversions against values published apart from this program: CSS Color 4's
// worked examples and tables, and the OKLab author's XYZ -> OKLab pairs.
#include "colour/cssconversions.h"

#include <gtest/gtest.h>

#include <string>

namespace picker {
namespace {

void ExpectNear(const Triple& got, const Triple& want, const Triple& tolerance,
                const std::string& what) {
  for (int i = 0; i < 3; ++i) {
    EXPECT_NEAR(got[i], want[i], tolerance[i]) << what << ", component " << i;
  }
}

// Björn Ottosson, "A perceptual color space for image processing" (2020): XYZ (D65,
// Y = 1 for white) and OKLab, both to three decimals.
TEST(CssConversionsTest, XyzToOklabMatchesTheAuthorsPairs) {
  struct Pair {
    const char* name;
    Triple xyz, lab;
  } const pairs[] = {
      {"white", {0.950, 1.000, 1.089}, {1.000, 0.000, 0.000}},
      {"X", {1.000, 0.000, 0.000}, {0.450, 1.236, -0.019}},
      {"Y", {0.000, 1.000, 0.000}, {0.922, -0.671, 0.263}},
      {"Z", {0.000, 0.000, 1.000}, {0.153, -1.415, -0.449}},
  };
  for (const Pair& p : pairs) {
    ExpectNear(XyzToOklab(p.xyz), p.lab, {0.001, 0.001, 0.001}, p.name);
    ExpectNear(OklabToXyz(XyzToOklab(p.xyz)), p.xyz, {1e-12, 1e-12, 1e-12},
               std::string(p.name) + " and back");
  }
}

// CSS Color 4's OKLCH examples and the sRGB colours it gives for them, in percent to two
// decimals. CSS Color 4 worked them out through CIE Lab (D50) and agrees with its own
// OKLCH arithmetic to within 0.1 percent (a quarter of a byte's step): a wrong matrix or
// transfer curve moves them by far more.
struct OklchExample {
  const char* name;
  Triple lch;  // L 0..1, C, H in degrees
  Triple rgb;  // sRGB in percent
};

constexpr OklchExample kOklchExamples[] = {
    {"dark red", {0.40101, 0.12332, 21.555}, {49.06, 13.87, 15.9}},
    {"brown", {0.59686, 0.15619, 49.7694}, {77.61, 36.34, 2.45}},
    {"olive", {0.65125, 0.13138, 104.097}, {61.65, 57.51, 9.28}},
    {"green", {0.66016, 0.15546, 134.231}, {40.73, 65.12, 22.35}},
    {"sky blue", {0.72322, 0.12403, 247.996}, {38.29, 67.27, 93.85}},
};

TEST(CssConversionsTest, OklchToSrgbMatchesCssColor4Examples) {
  for (const OklchExample& e : kOklchExamples) {
    const Triple rgb = OklchToSrgb(e.lch);
    ExpectNear({rgb[0] * 100, rgb[1] * 100, rgb[2] * 100}, e.rgb, {0.1, 0.1, 0.1}, e.name);
  }
}

TEST(CssConversionsTest, SrgbToOklchMatchesCssColor4Examples) {
  for (const OklchExample& e : kOklchExamples) {
    const Triple lch = SrgbToOklch({e.rgb[0] / 100, e.rgb[1] / 100, e.rgb[2] / 100});
    ExpectNear(lch, e.lch, {0.0005, 0.0005, 0.3}, e.name);
  }
}

TEST(CssConversionsTest, SrgbPrimariesInOklch) {
  // CSS Color 4 writes red as oklch(62.8% 0.2577 29.23); white is L 1 without chroma.
  ExpectNear(SrgbToOklch({1, 0, 0}), {0.628, 0.2577, 29.23}, {0.0005, 0.00005, 0.005}, "red");
  ExpectNear(SrgbToOklch({1, 1, 1}), {1, 0, 0}, {1e-7, 1e-7, 360}, "white");
  ExpectNear(SrgbToOklch({0, 0, 0}), {0, 0, 0}, {0, 0, 0}, "black");
}

// CSS Color 4's HSL tables (hue 0 and the others at saturation 100 %): sRGB bytes.
TEST(CssConversionsTest, HslToSrgbMatchesCssColor4Tables) {
  struct Row {
    Triple hsl;
    int r, g, b;
  } const rows[] = {
      {{0, 100, 90}, 0xFF, 0xCC, 0xCC},   {{0, 100, 80}, 0xFF, 0x99, 0x99},
      {{0, 100, 70}, 0xFF, 0x66, 0x66},   {{0, 100, 60}, 0xFF, 0x33, 0x33},
      {{0, 100, 50}, 0xFF, 0x00, 0x00},   {{0, 100, 40}, 0xCC, 0x00, 0x00},
      {{0, 100, 30}, 0x99, 0x00, 0x00},   {{0, 100, 20}, 0x66, 0x00, 0x00},
      {{0, 100, 10}, 0x33, 0x00, 0x00},   {{0, 75, 50}, 0xDF, 0x20, 0x20},
      {{60, 100, 80}, 0xFF, 0xFF, 0x99},  {{120, 100, 50}, 0x00, 0xFF, 0x00},
      {{180, 50, 50}, 0x40, 0xBF, 0xBF},  {{300, 100, 60}, 0xFF, 0x33, 0xFF},
      {{-60, 100, 60}, 0xFF, 0x33, 0xFF}, {{420, 100, 80}, 0xFF, 0xFF, 0x99},
  };
  for (const Row& row : rows) {
    const Triple rgb = HslToSrgb(row.hsl);
    const std::string what = "hsl(" + std::to_string(row.hsl[0]) + ", " +
                             std::to_string(row.hsl[1]) + "%, " + std::to_string(row.hsl[2]) + "%)";
    // Away from ties: round half up gives the byte the table shows.
    ExpectNear({rgb[0] * 255, rgb[1] * 255, rgb[2] * 255},
               {double(row.r), double(row.g), double(row.b)}, {0.49, 0.49, 0.49}, what);
    if (row.hsl[0] >= 0 && row.hsl[0] < 360) {
      ExpectNear(SrgbToHsl({row.r / 255.0, row.g / 255.0, row.b / 255.0}), row.hsl, {0.5, 0.5, 0.2},
                 what + " and back");
    }
  }
}

TEST(CssConversionsTest, HslOfGreysHasNoHueOrSaturation) {
  for (double v : {0.0, 0.2, 0.5, 1.0}) {
    ExpectNear(SrgbToHsl({v, v, v}), {0, 0, v * 100}, {0, 0, 1e-12}, std::to_string(v));
  }
}

TEST(CssConversionsTest, TransferCurveIsSrgbsAndSymmetric) {
  EXPECT_DOUBLE_EQ(SrgbToLinearLight(0.04045), 0.04045 / 12.92);
  EXPECT_NEAR(SrgbToLinearLight(0.5), 0.214041140, 1e-9);
  EXPECT_DOUBLE_EQ(SrgbToLinearLight(-0.5), -SrgbToLinearLight(0.5));
  for (double v : {-0.2, 0.0, 0.01, 0.3, 0.73, 1.0, 1.1}) {
    EXPECT_NEAR(LinearLightToSrgb(SrgbToLinearLight(v)), v, 1e-12) << v;
  }
}

// Chromium's reading against values read from Chromium itself: each text drawn on a
// half-float canvas, the channels read back (to within 0.01 of a step at these values),
// beside CSS Color 4's reading of the same text.
TEST(CssConversionsTest, ChromiumReadsOklchAsMeasured) {
  struct Measured {
    const char* text;
    Triple lch;
    double chromiumRed, cssRed;  // red channel * 255
  } const measured[] = {
      {"oklch(88.4349015015% 0.164710864766 175.6473650932)",
       {0.884349015015, 0.164710864766, 175.6473650932},
       13.494,
       13.991},
  };
  for (const Measured& m : measured) {
    EXPECT_NEAR(ChromiumOklchToSrgb(m.lch)[0] * 255, m.chromiumRed, 0.01) << m.text;
    EXPECT_NEAR(OklchToSrgb(m.lch)[0] * 255, m.cssRed, 0.001) << m.text;
  }
}

TEST(CssConversionsTest, ChromiumAndCssAgreeOnGreysAndDifferBesideBrightChannels) {
  // White and mid grey are read alike to well within a step.
  for (double l : {0.5, 1.0}) {
    const Triple css = OklchToSrgb({l, 0, 0});
    const Triple chromium = ChromiumOklchToSrgb({l, 0, 0});
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(chromium[i] * 255, css[i] * 255, 0.05) << l;
  }
  // The colour where they differ most: red 8 beside bright green.
  const Triple lch = SrgbToOklch({8 / 255.0, 1, 24 / 255.0});
  EXPECT_NEAR((ChromiumOklchToSrgb(lch)[0] - OklchToSrgb(lch)[0]) * 255, -0.636, 0.01);
}

}  // namespace
}  // namespace picker
