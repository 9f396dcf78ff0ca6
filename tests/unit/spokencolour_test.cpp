#include "colour/spokencolour.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "colour/namedcolours.h"
#include "support/scoped_locale.h"

namespace picker {
namespace {

// Published CIEDE2000 test pairs (Sharma, Wu and Dalal), covering the hue-mean wrap,
// the blue rotation term and neutral colours.
TEST(DeltaE2000Test, PublishedPairs) {
  const struct {
    Lab x, y;
    double expected;
  } cases[] = {
      {{50, 2.6772, -79.7751}, {50, 0, -82.7485}, 2.0425},
      {{50, 3.1571, -77.2803}, {50, 0, -82.7485}, 2.8615},
      {{50, 0, 0}, {50, -1, 2}, 2.3669},
      {{50, -1, 2}, {50, 0, 0}, 2.3669},
      {{50, 2.49, -0.001}, {50, -2.49, 0.0009}, 7.1792},
      {{50, 2.5, 0}, {73, 25, -18}, 27.1492},
      {{50, 2.5, 0}, {50, 0, -2.5}, 4.3065},
      {{60.2574, -34.0099, 36.2677}, {60.4626, -34.1751, 39.4387}, 1.2644},
      {{22.7233, 20.0904, -46.6940}, {23.0331, 14.9730, -42.5619}, 2.0373},
      {{2.0776, 0.0795, -1.1350}, {0.9033, -0.0636, -0.5514}, 0.9082},
  };
  for (const auto& c : cases) {
    EXPECT_NEAR(DeltaE2000(c.x, c.y), c.expected, 5e-5);
  }
}

TEST(ToLabTest, ReferenceColours) {
  const struct {
    Rgb rgb;
    Lab lab;
  } cases[] = {
      {{255, 255, 255}, {100, 0, 0}},
      {{0, 0, 0}, {0, 0, 0}},
      {{255, 0, 0}, {53.2408, 80.0925, 67.2032}},
      {{0, 0, 255}, {32.2970, 79.1875, -107.8602}},
      {{128, 128, 128}, {53.5850, 0, 0}},
  };
  for (const auto& c : cases) {
    const Lab lab = ToLab(c.rgb);
    EXPECT_NEAR(lab.l, c.lab.l, 0.01);
    EXPECT_NEAR(lab.a, c.lab.a, 0.01);
    EXPECT_NEAR(lab.b, c.lab.b, 0.01);
  }
}

TEST(NamedColoursTest, OneEntryPerColourAndName) {
  std::set<std::string_view> names;
  std::set<int> colours;
  for (const NamedColour& named : CssNamedColours()) {
    EXPECT_TRUE(names.insert(named.name).second) << named.name;
    EXPECT_TRUE(colours.insert(named.rgb.r << 16 | named.rgb.g << 8 | named.rgb.b).second)
        << named.name;
  }
  // 148 names less nine synonyms (seven "gray" spellings, aqua and fuchsia).
  EXPECT_EQ(names.size(), 139u);
}

TEST(NamedColoursTest, NearestIsPerceptual) {
  const struct {
    Rgb rgb;
    const char* name;
  } cases[] = {
      {{255, 128, 0}, "dark orange"}, {{255, 0, 0}, "red"},    {{254, 1, 1}, "red"},
      {{0, 0, 0}, "black"},           {{10, 10, 10}, "black"}, {{0, 255, 255}, "cyan"},
      {{127, 127, 127}, "grey"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(NearestNamedColour(c.rgb).name, c.name)
        << int(c.rgb.r) << "," << int(c.rgb.g) << "," << int(c.rgb.b);
  }
  // Every named colour is its own nearest.
  for (const NamedColour& named : CssNamedColours()) {
    EXPECT_EQ(NearestNamedColour(named.rgb).name, named.name);
  }
}

TEST(SpokenColourTest, Texts) {
  EXPECT_EQ(SpokenColour({255, 128, 0}),
            "Current colour: #FF8000, red 255, green 128, blue 0, near dark orange");
  EXPECT_EQ(SpokenColour({255, 140, 0}),
            "Current colour: #FF8C00, red 255, green 140, blue 0, dark orange");
  EXPECT_EQ(SpokenColour({0, 0, 0}), "Current colour: #000000, red 0, green 0, blue 0, black");
  // The colour under the loupe: looked at, not current.
  EXPECT_EQ(SpokenColourValue({255, 128, 0}),
            "#FF8000, red 255, green 128, blue 0, near dark orange");
  EXPECT_EQ(SpokenHueSaturation(30, 100), "hue 30 degrees, saturation 100 percent");
  EXPECT_EQ(SpokenHueSaturation(359.6, 0.4), "hue 360 degrees, saturation 0 percent");
  EXPECT_EQ(SpokenValue(1), "value 1 percent");
  EXPECT_EQ(ShortSpokenColour({255, 127, 0}), "#FF7F00, near dark orange");
  EXPECT_EQ(ShortSpokenColour({255, 140, 0}), "#FF8C00, dark orange");
  EXPECT_EQ(SpokenColourName({0, 0, 51}), "near midnight blue");
  EXPECT_EQ(SpokenColourName({0, 0, 0}), "black");
}

// Digits stay plain under a locale with other separators.
class SpokenColourLocaleTest : public testing::InLocale {};

TEST_P(SpokenColourLocaleTest, DigitsStayPlain) {
  EXPECT_EQ(SpokenColour({16, 32, 200}),
            "Current colour: #1020C8, red 16, green 32, blue 200, near medium blue");
  EXPECT_EQ(SpokenValue(1234), "value 1234 percent");
  EXPECT_EQ(SpokenHueSaturation(359.6, 0.4), "hue 360 degrees, saturation 0 percent");
}

INSTANTIATE_TEST_SUITE_P(Locales, SpokenColourLocaleTest,
                         ::testing::ValuesIn(testing::kNumberLocales), testing::LocaleTestName);

}  // namespace
}  // namespace picker
