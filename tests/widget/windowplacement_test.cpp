// Where a top-level window first shows: centred in an area by its outer frame, told by the
// window manager before the map or only after it.
#include "widgets/windowplacement.h"

#include <gtest/gtest.h>

#include <QWidget>

#include "support/fake_services.h"

namespace picker::testing {
namespace {

TEST(CenterByFrameTest, CentresTheOuterFrameByTheFrameToldBeforeOrAfterTheMap) {
  // A frame of 1 left, 3 right, 20 top and 2 bottom around a client area of 220 x 106:
  // the outer size is 224 x 128, and the client area lies 1 right of and 20 below its
  // corner.
  const FrameExtents frame{1, 3, 20, 2};
  const struct {
    const char* name;
    QRect area;
    QSize client;
    std::optional<FrameExtents> before, after;
    QPoint first, last;  // the client area's corner when placed, and after the late frame
  } cases[] = {
      {"told before the map", {100, 50, 1024, 768}, {220, 106}, frame, {}, {501, 390}, {501, 390}},
      {"told after the map", {100, 50, 1024, 768}, {220, 106}, {}, frame, {502, 381}, {501, 390}},
      {"never told", {0, 0, 1024, 768}, {220, 106}, {}, {}, {402, 331}, {402, 331}},
      // Half the excess, truncated toward zero, left of and above the area's corner.
      {"larger than the area", {0, 0, 200, 100}, {207, 109}, {}, {}, {-3, -4}, {-3, -4}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    FakeFrames frames;
    frames.extents = c.before;
    QWidget window;
    window.resize(c.client);
    CenterByFrame(&window, c.area, frames);
    EXPECT_EQ(frames.asked, std::vector<QWidget*>{&window});
    // The window manager is told that the position is the program's.
    EXPECT_EQ(frames.kept, std::vector<QWidget*>{&window});
    EXPECT_EQ(window.geometry(), QRect(c.first, c.client));
    // Only a window whose frame was not told before the map waits for it after.
    EXPECT_EQ(frames.watched, c.before ? std::vector<QWidget*>{} : std::vector<QWidget*>{&window});
    if (c.after) {
      ASSERT_TRUE(frames.framedAfterMap);
      frames.framedAfterMap(*c.after);
    }
    EXPECT_EQ(window.geometry(), QRect(c.last, c.client));
  }
}

}  // namespace
}  // namespace picker::testing
