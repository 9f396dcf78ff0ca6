#include "base/format.h"

#include <gtest/gtest.h>

#include "base/errors.h"
#include "support/scoped_locale.h"

namespace picker {
namespace {

// Every number text is the same whatever the process's locale: each test runs in the C
// locale and in one with a decimal comma.
class FormatTest : public testing::InLocale {};
INSTANTIATE_TEST_SUITE_P(Locales, FormatTest, ::testing::ValuesIn(testing::kNumberLocales),
                         testing::LocaleTestName);

TEST_P(FormatTest, DecimalDirectivesPadAndNeverCut) {
  struct Case {
    const char* format;
    std::int64_t value;
    const char* expected;
  } cases[] = {
      {"%3.3d", 0, "000"},
      {"%3.3d", 7, "007"},
      {"%3.3d", 42, "042"},
      {"%3.3d", 255, "255"},
      {"%3d", 0, "  0"},
      {"%3d", 42, " 42"},
      {"%d", -1, "-1"},
      {"%d", 16777215, "16777215"},
      {"%3.3d", 1234, "1234"},
      {"%5.3d", -7, " -007"},
      {"%d", -2147483648LL, "-2147483648"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Format(c.format, {c.value}), c.expected) << c.format << " " << c.value;
  }
}

TEST_P(FormatTest, StringsHexPercentAndErrors) {
  EXPECT_EQ(Format("COLOR=%s", {std::string("clRed")}), "COLOR=clRed");
  EXPECT_EQ(Format("#%s%s;", {"FF", "00"}), "#FF00;");
  EXPECT_EQ(Format("100%%", {}), "100%");
  EXPECT_EQ(Format("%.8x", {std::int64_t{0x80FF}}), "000080FF");
  EXPECT_THROW(Format("%d", {}), EConvertError);
  EXPECT_THROW(Format("%d", {"text"}), EConvertError);
  EXPECT_THROW(Format("%q", {std::int64_t{1}}), EConvertError);
}

TEST_P(FormatTest, IntToHexIsUppercaseAndFilled) {
  EXPECT_EQ(IntToHex(0, 2), "00");
  EXPECT_EQ(IntToHex(10, 2), "0A");
  EXPECT_EQ(IntToHex(255, 2), "FF");
  EXPECT_EQ(IntToHex(0x80FF, 8), "000080FF");
  EXPECT_EQ(IntToHex(0xFFFFFFFF, 2), "FFFFFFFF");
}

TEST_P(FormatTest, FormatFloat0RoundsHalfAwayFromZeroAfter18Digits) {
  struct Case {
    long double value;
    const char* expected;
  } cases[] = {
      {0.0, "0"},
      {0.4, "0"},
      {0.5, "1"},
      {1.5, "2"},
      {2.5, "3"},
      {29.88, "30"},
      {359.76, "360"},
      {359.7647058823529, "360"},
      {99.5, "100"},
      {49.8039, "50"},
      {9.5, "10"},
      {1e20, "100000000000000000000"},
      // Within 18 significant digits of a half the value counts as the half.
      {2.4999999999999999, "3"},   // the double nearest is 2.5
      {0.49999999999999994, "0"},  // 18 digits still tell it from a half
      {-2.5, "-3"},
      // Extended values keep what a double would lose: 100 - (0.5 + 2^-51), the
      // saturation of (200, 1, 1), is 99.4999999999999995559..., and 99.5 as a double.
      {100 - (0.5L + 0x1p-51L), "99"},
      {static_cast<double>(100 - (0.5L + 0x1p-51L)), "100"},
      {0.5L - 0x1p-62L, "1"},  // 0.49999999999999999978 is 0.500000000000000000 in 18 digits
      {0.5L - 0x1p-55L, "0"},  // 0.499999999999999972244
      {359.764705882352941L, "360"},
  };
  for (const Case& c : cases) EXPECT_EQ(FormatFloat0(c.value), c.expected) << c.value;
  EXPECT_EQ(Format("%.0f;%.0f", {29.88, 100 - (0.5L + 0x1p-51L)}), "30;99");
}

TEST_P(FormatTest, FloatToStrGeneralForm) {
  EXPECT_EQ(FloatToStr(-0.5), "-0.5");
  EXPECT_EQ(FloatToStr(360.5), "360.5");
  EXPECT_EQ(FloatToStr(-1), "-1");
  EXPECT_EQ(FloatToStr(359.764705882353), "359.764705882353");
  EXPECT_EQ(FloatToStr(-1e-10), "-1E-10");
  EXPECT_EQ(FloatToStr(1e20), "1E20");
  EXPECT_EQ(FloatToStr(360.00000000000006), "360");
}

TEST(ErrorsTest, AssertionMessagePattern) {
  EXPECT_STREQ(EAssertionFailed("H > 360:361", "iColor", 89).what(),
               "H > 360:361 (iColor, line 89)");
}

}  // namespace
}  // namespace picker
