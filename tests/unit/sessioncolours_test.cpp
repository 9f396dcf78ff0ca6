#include "picker/core/sessioncolours.h"

#include <gtest/gtest.h>

#include <numeric>
#include <vector>

namespace picker {
namespace {

std::vector<TColor> ListOf(const SessionColours& session) {
  return {session.Colours().begin(), session.Colours().end()};
}

// Sixteen colours 1..16 taken in order: 16 is the newest.
std::vector<TColor> Sixteen() {
  std::vector<TColor> colours(kSessionColourLimit);
  std::iota(colours.begin(), colours.end(), 1);
  return colours;
}

std::vector<TColor> Reversed(std::vector<TColor> colours) {
  return {colours.rbegin(), colours.rend()};
}

TEST(SessionColoursTest, TakesNewestFirstEachOnceAndAtMostSixteen) {
  struct Case {
    const char* name;
    std::vector<TColor> taken;
    std::vector<TColor> list;
  };
  std::vector<TColor> seventeen = Sixteen();
  seventeen.push_back(17);
  std::vector<TColor> listAfterSeventeen = Reversed(seventeen);
  listAfterSeventeen.pop_back();  // colour 1, the oldest, falls off
  std::vector<TColor> sixteenThenOldestAgain = Sixteen();
  sixteenThenOldestAgain.push_back(1);
  std::vector<TColor> oldestMovedUp = Reversed(Sixteen());
  oldestMovedUp.pop_back();
  oldestMovedUp.insert(oldestMovedUp.begin(), 1);
  const Case cases[] = {
      {"nothing taken", {}, {}},
      {"one colour", {0x123456}, {0x123456}},
      {"newest first", {clBlack, clWhite, clNavy}, {clNavy, clWhite, clBlack}},
      {"the same colour twice is there once", {clNavy, clNavy}, {clNavy}},
      {"a colour taken again moves to the front", {1, 2, 3, 1}, {1, 3, 2}},
      {"the newest taken again changes nothing", {1, 2, 3, 3}, {3, 2, 1}},
      {"black counts like any colour", {0, 5, 0}, {0, 5}},
      {"sixteen fit", Sixteen(), Reversed(Sixteen())},
      {"the seventeenth pushes the oldest out", seventeen, listAfterSeventeen},
      {"a colour from a full list moves up and none falls off", sixteenThenOldestAgain,
       oldestMovedUp},
  };
  for (const Case& c : cases) {
    SessionColours session;
    for (TColor colour : c.taken) session.Take(colour);
    EXPECT_EQ(ListOf(session), c.list) << c.name;
  }
}

}  // namespace
}  // namespace picker
