#include "base/format.h"

#include <gtest/gtest.h>

#include "base/errors.h"

namespace picker {
namespace {

TEST(FormatTest, DecimalDirectivesPadAndNeverCut) {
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

TEST(FormatTest, StringsHexPercentAndErrors) {
  EXPECT_EQ(Format("COLOR=%s", {std::string("clRed")}), "COLOR=clRed");
  EXPECT_EQ(Format("#%s%s;", {"FF", "00"}), "#FF00;");
  EXPECT_EQ(Format("100%%", {}), "100%");
  EXPECT_EQ(Format("%.8x", {std::int64_t{0x80FF}}), "000080FF");
  EXPECT_THROW(Format("%d", {}), EConvertError);
  EXPECT_THROW(Format("%d", {"text"}), EConvertError);
  EXPECT_THROW(Format("%q", {std::int64_t{1}}), EConvertError);
}

TEST(FormatTest, IntToHexIsUppercaseAndFilled) {
  EXPECT_EQ(IntToHex(0, 2), "00");
  EXPECT_EQ(IntToHex(10, 2), "0A");
  EXPECT_EQ(IntToHex(255, 2), "FF");
  EXPECT_EQ(IntToHex(0x80FF, 8), "000080FF");
  EXPECT_EQ(IntToHex(0xFFFFFFFF, 2), "FFFFFFFF");
}

TEST(FormatTest, FormatFloat0RoundsHalfAwayFromZeroAfter18Digits) {
  struct Case {
    double value;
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
  };
  for (const Case& c : cases) EXPECT_EQ(FormatFloat0(c.value), c.expected) << c.value;
}

TEST(FormatTest, FloatToStrGeneralForm) {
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
