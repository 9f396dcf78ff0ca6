#include "platform/core/heldpointer.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace picker {
namespace {

struct Point {
  int x, y;
  bool operator==(const Point&) const = default;
};

TEST(HeldPointer, FollowsTheStepsAndMovesBackFromTheEdgeAtOnce) {
  struct Case {
    const char* name;
    Point start;
    std::vector<std::pair<double, double>> steps;
    Point expected;
  } cases[] = {
      {"far past the far corner and back 20", {90, 50}, {{600, 600}, {-20, -20}}, {159, 79}},
      {"far past the near corner and back 20", {90, 50}, {{-600, -600}, {20, 20}}, {20, 20}},
      {"along one axis only", {90, 50}, {{0, 30}}, {90, 80}},
      {"steps inside the control add up", {10, 10}, {{3, 1}, {4, 2}, {-1, 5}}, {16, 18}},
      {"fractions of a pixel add up", {10, 10}, {{0.4, 0}, {0.4, 0}, {0.4, 0}}, {11, 10}},
      {"a press outside is held on the edge", {-5, 300}, {}, {0, 99}},
  };
  for (const Case& c : cases) {
    HeldPointer held(c.start.x, c.start.y, 180, 100);
    for (const auto& [dx, dy] : c.steps) held.Follow(dx, dy);
    EXPECT_EQ((Point{held.X(), held.Y()}), c.expected) << c.name;
  }
}

TEST(HeldPointer, TellsWhetherTheHeldPixelChanged) {
  HeldPointer held(179, 99, 180, 100);
  EXPECT_FALSE(held.Follow(50, 50)) << "held in the corner";
  EXPECT_TRUE(held.Follow(-1, 0));
  EXPECT_FALSE(held.Follow(0.2, 0)) << "less than half a pixel";
}

}  // namespace
}  // namespace picker
