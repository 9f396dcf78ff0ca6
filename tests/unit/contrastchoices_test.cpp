#include "picker/core/contrastchoices.h"

#include <gtest/gtest.h>

namespace picker {
namespace {

constexpr TColor kGreen = RgbColor(0x2A, 0x7F, 0x3C);
constexpr TColor kCoral = RgbColor(0xFF, 0x7F, 0x50);
constexpr TColor kBlue = RgbColor(0x10, 0x20, 0xF0);

TEST(ColourTakenBefore, TheNewestColourThatIsNotTheCurrentOne) {
  SessionColours taken;
  EXPECT_EQ(ColourTakenBefore(taken, kGreen), std::nullopt) << "nothing taken";
  taken.Take(kGreen);
  EXPECT_EQ(ColourTakenBefore(taken, kGreen), std::nullopt) << "only the current colour";
  EXPECT_EQ(ColourTakenBefore(taken, kBlue), kGreen) << "a typed colour: the newest taken";
  taken.Take(kCoral);
  taken.Take(kBlue);
  EXPECT_EQ(ColourTakenBefore(taken, kBlue), kCoral) << "the current colour newest";
  EXPECT_EQ(ColourTakenBefore(taken, kGreen), kBlue) << "the current colour oldest";
}

TEST(ContrastChoices, AgainstTheColourBeforeWhiteAndBlackWithTheRatioToCopy) {
  const auto choices = ContrastChoices(kGreen, kCoral);
  ASSERT_EQ(choices.size(), 3u);
  EXPECT_EQ(choices[0].name, "ContrastBefore");
  EXPECT_EQ(choices[0].caption, "Against #FF7F50: 2.00:1 \u00B7 Lc 23");
  EXPECT_EQ(choices[0].copied, "2.00:1");
  EXPECT_EQ(choices[1].caption, "Against white: 5.00:1 AA \u00B7 Lc 74");
  EXPECT_EQ(choices[2].caption, "Against black: 4.19:1 AA large \u00B7 Lc -27");
  EXPECT_EQ(choices[2].copied, "4.19:1");
  const auto alone = ContrastChoices(kGreen, std::nullopt);
  ASSERT_EQ(alone.size(), 2u);
  EXPECT_EQ(alone[0].name, "ContrastWhite");
  EXPECT_EQ(alone[1].name, "ContrastBlack");
}

}  // namespace
}  // namespace picker
