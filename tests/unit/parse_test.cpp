#include "base/parse.h"

#include <gtest/gtest.h>

#include "base/errors.h"
#include "base/format.h"

namespace picker {
namespace {

TEST(ParseTest, LenientReadingTable) {
  struct Case {
    const char* text;
    std::int32_t expected;  // StrToIntDef with fallback -99
  } cases[] = {
      {"0", 0},
      {"365", 365},
      {"007", 7},
      {"  12", 12},
      {"12 ", -99},
      {"", -99},
      {" ", -99},
      {"-", -99},
      {"+", -99},
      {"-5", -5},
      {"+5", 5},
      {"$FF", 255},
      {"$ff", 255},
      {"x1F", 31},
      {"X1f", 31},
      {"0x1F", 31},
      {"0X1F", 31},
      {"$12", 18},
      {"$", -99},
      {"0x", -99},
      {"-$FF", -99},
      {"$-1", -99},
      {"1.5", -99},
      {"abc", -99},
      {"2147483647", 2147483647},
      {"2147483648", -99},
      {"-2147483648", -2147483648LL},
      {"-2147483649", -99},
      {"$7FFFFFFF", 2147483647},
      {"$80000000", -99},
      {"99999999999999999999", -99},
      {"\t1", -99},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(StrToIntDef(c.text, -99), c.expected) << '"' << c.text << '"';
  }
}

TEST(ParseTest, ReadsBackEveryIntToStrText) {
  for (std::int64_t v : {0LL, 1LL, -1LL, 255LL, 16777215LL, 2147483647LL, -2147483648LL}) {
    EXPECT_EQ(StrToInt(IntToStr(v)), v);
  }
}

TEST(ParseTest, StrictReadingRaisesConvertError) {
  try {
    StrToInt("12a");
    FAIL() << "no error";
  } catch (const EConvertError& e) {
    EXPECT_STREQ(e.what(), "'12a' is not a valid integer value");
  }
}

}  // namespace
}  // namespace picker
