#include "about/core/memorytext.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace picker {
namespace {

TEST(FormatKilobytesTest, RoundsHalfToEven) {
  constexpr std::int64_t kGiB = std::int64_t{1} << 30;
  const struct {
    std::int64_t bytes;
    const char* expected;
  } cases[] = {
      {0, "0.00KB"},
      {1, "0.00KB"},
      {512, "0.00KB"},  // 0.5 to the even 0
      {513, "1.00KB"},
      {1024, "1.00KB"},
      {1536, "2.00KB"},  // 1.5 up to 2
      {2560, "2.00KB"},  // 2.5 down to 2
      {3584, "4.00KB"},
      {1022976, "999.00KB"},
      {1024000, "1,000.00KB"},
      {1049088, "1,024.00KB"},
      {4294967295, "4,194,304.00KB"},
      {4 * kGiB, "4,194,304.00KB"},
      {4 * kGiB + 512, "4,194,304.00KB"},
      {4 * kGiB + 1536, "4,194,306.00KB"},
      {24 * kGiB, "25,165,824.00KB"},
      {1024 * kGiB, "1,073,741,824.00KB"},
      // Beyond a double's precision: a double would make this 2^51 + 1.5 and round to + 2.
      {(std::int64_t{1} << 61) + 1281, "2,251,799,813,685,249.00KB"},
      {std::numeric_limits<std::int64_t>::max(), "9,007,199,254,740,992.00KB"},
      {-512, "0.00KB"},
      {-1536, "-2.00KB"},
      {-1049088, "-1,024.00KB"},
      {std::numeric_limits<std::int64_t>::min(), "-9,007,199,254,740,992.00KB"},
  };
  for (const auto& c : cases) EXPECT_EQ(FormatKilobytes(c.bytes, {}), c.expected) << c.bytes;
}

TEST(FormatKilobytesTest, UsesTheSeparatorsHandedIn) {
  const struct {
    const char* name;
    NumberSeparators separators;
    std::int64_t bytes;
    const char* expected;
  } cases[] = {
      {"German", {".", ","}, 1049088, "1.024,00KB"},
      {"GermanMillions", {".", ","}, 1073741824, "1.048.576,00KB"},
      {"NoGrouping", {"", ","}, 1073741824, "1048576,00KB"},
      {"NarrowNoBreakSpace", {"\u202f", ","}, 1049088, "1\u202f024,00KB"},
      {"SeparatorsOfTwoBytes", {"''", "::"}, 1073741824, "1''048''576::00KB"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FormatKilobytes(c.bytes, c.separators), c.expected) << c.name;
  }
}

TEST(PhysicalMemoryTextTest, Texts) {
  const struct {
    const char* name;
    MemoryStatus memory;
    NumberSeparators separators;
    const char* expected;
  } cases[] = {
      {"Example", {536330240, 262144000}, {}, "free physical memory:256,000.00KB/523,760.00KB"},
      {"German",
       {536330240, 262144000},
       {".", ","},
       "free physical memory:256.000,00KB/523.760,00KB"},
      {"Unfilled", {}, {}, "free physical memory:0.00KB/0.00KB"},
      {"AboveFourGiB",
       {25275953152, 24942903296},
       {},
       "free physical memory:24,358,304.00KB/24,683,548.00KB"},
      {"LargestCountNotNegative",
       {std::numeric_limits<std::uint64_t>::max(), 0},
       {},
       "free physical memory:0.00KB/18,014,398,509,481,984.00KB"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(PhysicalMemoryText(c.memory, c.separators), c.expected) << c.name;
  }
}

}  // namespace
}  // namespace picker
