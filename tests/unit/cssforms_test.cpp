// The longer copy menu's forms: exact texts for a handful of colours, in the C locale and
// in one with a decimal comma, and their place in the list of forms.
#include "colour/cssforms.h"

#include <gtest/gtest.h>

#include <array>
#include <set>
#include <string>

#include "colour/colourforms.h"
#include "support/scoped_locale.h"

namespace picker {
namespace {

struct FormsCase {
  const char* name;
  TColor colour;
  std::array<const char*, 7> texts;  // in menu order
};

// The texts in the order of MoreForms(); the decimal forms are the shortest that read
// back (tests/unit/cssforms_exhaustive_test.cpp and tests/browser check every colour).
constexpr FormsCase kCases[] = {
    {"black",
     RgbColor(0, 0, 0),
     {"#000000", "rgb(0, 0, 0)", "hsl(0, 0%, 0%)", "oklch(0% 0 0)", "0x000000", "vec3(0, 0, 0)",
      "black"}},
    {"white",
     RgbColor(255, 255, 255),
     {"#ffffff", "rgb(255, 255, 255)", "hsl(0, 0%, 100%)", "oklch(100% 0 0)", "0xffffff",
      "vec3(1, 1, 1)", "white"}},
    {"orange of the copy menu",
     RgbColor(255, 128, 0),
     {"#ff8000", "rgb(255, 128, 0)", "hsl(30.1, 100%, 50%)", "oklch(73.2% 0.1858 53)", "0xff8000",
      "vec3(1, 0.502, 0)", ""}},
    {"grey 128, named",
     RgbColor(128, 128, 128),
     {"#808080", "rgb(128, 128, 128)", "hsl(0, 0%, 50.2%)", "oklch(60% 0 0)", "0x808080",
      "vec3(0.502, 0.502, 0.502)", "grey"}},
    {"grey 127",
     RgbColor(127, 127, 127),
     {"#7f7f7f", "rgb(127, 127, 127)", "hsl(0, 0%, 49.8%)", "oklch(59.6% 0 0)", "0x7f7f7f",
      "vec3(0.498, 0.498, 0.498)", ""}},
    {"darkest grey",
     RgbColor(1, 1, 1),
     {"#010101", "rgb(1, 1, 1)", "hsl(0, 0%, 0.4%)", "oklch(7% 0 0)", "0x010101",
      "vec3(0.004, 0.004, 0.004)", ""}},
    {"red",
     RgbColor(255, 0, 0),
     {"#ff0000", "rgb(255, 0, 0)", "hsl(0, 100%, 50%)", "oklch(62.8% 0.2577 29.23)", "0xff0000",
      "vec3(1, 0, 0)", "red"}},
    {"green primary",
     RgbColor(0, 255, 0),
     {"#00ff00", "rgb(0, 255, 0)", "hsl(120, 100%, 50%)", "oklch(86.64% 0.2948 142.49)", "0x00ff00",
      "vec3(0, 1, 0)", "lime"}},
    {"blue",
     RgbColor(0, 0, 255),
     {"#0000ff", "rgb(0, 0, 255)", "hsl(240, 100%, 50%)", "oklch(45.2% 0.3132 264.05)", "0x0000ff",
      "vec3(0, 0, 1)", "blue"}},
    {"cyan, also aqua",
     RgbColor(0, 255, 255),
     {"#00ffff", "rgb(0, 255, 255)", "hsl(180, 100%, 50%)", "oklch(90.54% 0.15453 194.8)",
      "0x00ffff", "vec3(0, 1, 1)", "cyan"}},
    {"magenta, also fuchsia",
     RgbColor(255, 0, 255),
     {"#ff00ff", "rgb(255, 0, 255)", "hsl(300, 100%, 50%)", "oklch(70.2% 0.3225 328.4)", "0xff00ff",
      "vec3(1, 0, 1)", "magenta"}},
    {"orange, named",
     RgbColor(255, 165, 0),
     {"#ffa500", "rgb(255, 165, 0)", "hsl(38.8, 100%, 50%)", "oklch(79.27% 0.171 70.7)", "0xffa500",
      "vec3(1, 0.647, 0)", "orange"}},
    {"rebecca purple",
     RgbColor(102, 51, 153),
     {"#663399", "rgb(102, 51, 153)", "hsl(270, 50%, 40%)", "oklch(44% 0.16 303.4)", "0x663399",
      "vec3(0.4, 0.2, 0.6)", "rebeccapurple"}},
    {"dark slate grey, also gray",
     RgbColor(47, 79, 79),
     {"#2f4f4f", "rgb(47, 79, 79)", "hsl(180, 25%, 24.7%)", "oklch(40.3% 0.038 196)", "0x2f4f4f",
      "vec3(0.184, 0.31, 0.31)", "darkslategrey"}},
    {"next to dark orange, not named",
     RgbColor(255, 140, 1),
     {"#ff8c01", "rgb(255, 140, 1)", "hsl(32.8, 100%, 50.2%)", "oklch(75% 0.179 58.2)", "0xff8c01",
      "vec3(1, 0.55, 0.004)", ""}},
    {"one dark channel beside bright ones",
     RgbColor(8, 255, 24),
     {"#08ff18", "rgb(8, 255, 24)", "hsl(124, 100%, 51.57%)", "oklch(86.7% 0.2913 142.75)",
      "0x08ff18", "vec3(0.03, 1, 0.094)", ""}},
};

class CssFormsTest : public testing::InLocale {};

TEST_P(CssFormsTest, ExactTextsOfEachForm) {
  for (const FormsCase& c : kCases) {
    const std::array<std::string, 7> got = {CssHexText(c.colour),     CssRgbText(c.colour),
                                            CssHslText(c.colour),     CssOklchText(c.colour),
                                            HexIntegerText(c.colour), ShaderVectorText(c.colour),
                                            CssNameText(c.colour)};
    for (std::size_t i = 0; i < got.size(); ++i) EXPECT_EQ(got[i], c.texts[i]) << c.name;
  }
}

INSTANTIATE_TEST_SUITE_P(Locales, CssFormsTest, ::testing::ValuesIn(testing::kNumberLocales),
                         testing::LocaleTestName);

TEST(MoreFormsTest, NamesAndOrderOfTheLongerMenu) {
  const char* const names[] = {"CSS hexadecimal",     "CSS rgb",       "CSS hsl", "CSS oklch",
                               "Hexadecimal integer", "Shader vector", "CSS name"};
  ASSERT_EQ(MoreForms().size(), std::size(names));
  for (std::size_t i = 0; i < std::size(names); ++i) {
    EXPECT_EQ(MoreForms()[i].name, names[i]);
    EXPECT_EQ(&FormNamed(names[i]), &MoreForms()[i]);
  }
  for (const FormsCase& c : kCases) {
    for (std::size_t i = 0; i < std::size(names); ++i) {
      EXPECT_EQ(MoreForms()[i].text(c.colour), c.texts[i]) << c.name << ", " << names[i];
    }
  }
}

TEST(MoreFormsTest, NamesDifferFromTheSixAndFromEachOther) {
  std::set<std::string_view> names;
  for (const auto& forms : {CopyForms(), MoreForms()}) {
    for (const ColourForm& form : forms) EXPECT_TRUE(names.insert(form.name).second) << form.name;
  }
}

TEST(CssNameTest, OneNameForEachNamedColourAndTheSpokenSpelling) {
  struct Case {
    TColor colour;
    const char* name;
  } const cases[] = {
      {RgbColor(169, 169, 169), "darkgrey"},
      {RgbColor(105, 105, 105), "dimgrey"},
      {RgbColor(211, 211, 211), "lightgrey"},
      {RgbColor(119, 136, 153), "lightslategrey"},
      {RgbColor(112, 128, 144), "slategrey"},
      {RgbColor(240, 248, 255), "aliceblue"},
      {RgbColor(250, 250, 210), "lightgoldenrodyellow"},
      {RgbColor(255, 165, 1), ""},
      {RgbColor(254, 255, 255), ""},
  };
  for (const Case& c : cases) EXPECT_EQ(CssNameText(c.colour), c.name);
}

}  // namespace
}  // namespace picker
