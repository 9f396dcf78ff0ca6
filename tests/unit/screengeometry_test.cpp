#include "base/screengeometry.h"

#include <gtest/gtest.h>

#include <set>

namespace picker {
namespace {

constexpr double kScales[] = {1.0, 1.25, 1.5, 1.75, 2.0, 2.5, 3.0};

// Device pixel 0 of the box's own window lies at the native offset; the toolkit reports
// a press on device pixel d of that window as d / scale.
TEST(ScreenGeometryTest, PressPicksTheLogicalPixelDrawnUnderIt) {
  for (const double scale : kScales) {
    for (const int offset : {0, 1, 2, 3, 114, 194, 218, 220}) {
      for (int d = 0; d < 40; ++d) {
        const int picked = PressedPixel(d / scale, offset, scale);
        // The device pixel's centre, in the top-level window's device pixels, lies in
        // the span over which the picked pixel is drawn (a centre on the span's end
        // belongs to it).
        const double centre = NativeOffset(offset, scale) + d + 0.5;
        EXPECT_LT((picked + offset) * scale, centre) << scale << " " << offset << " " << d;
        EXPECT_GE((picked + offset + 1) * scale, centre) << scale << " " << offset << " " << d;
      }
    }
  }
}

TEST(ScreenGeometryTest, EveryLogicalPixelCanBePicked) {
  for (const double scale : kScales) {
    for (const int offset : {0, 2, 114, 194}) {
      std::set<int> picked;
      for (int d = 0; d < static_cast<int>(30 * scale) + 2; ++d) {
        picked.insert(PressedPixel(d / scale, offset, scale));
      }
      for (int l = 0; l < 30; ++l)
        EXPECT_TRUE(picked.count(l)) << scale << " " << offset << " " << l;
    }
  }
}

struct PressCase {
  const char* name;
  double scale;
  int offset;
  int device;  // in the box's own window
  int picked;
};

TEST(ScreenGeometryTest, PressTable) {
  const PressCase cases[] = {
      {"unscaled", 1.0, 2, 7, 7},
      // At 2 a box at 2 starts on device 4; device pixel 1 of the box is the second half
      // of pixel 0, which rounding the reported point (0.5) would make pixel 1.
      {"double, second half of pixel 0", 2.0, 2, 1, 0},
      {"double, first half of pixel 1", 2.0, 2, 2, 1},
      {"one and a half, third device pixel", 1.5, 2, 2, 1},
      {"one and a half, odd offset", 1.5, 1, 0, 0},
      {"one and a quarter, offset on a half", 1.25, 2, 0, 0},
      {"one and a quarter, fourth device pixel", 1.25, 2, 3, 3},
  };
  for (const PressCase& c : cases) {
    EXPECT_EQ(PressedPixel(c.device / c.scale, c.offset, c.scale), c.picked) << c.name;
  }
}

TEST(ScreenGeometryTest, DevicePixelOfReportedPoint) {
  // A reported point a hair below the whole device position still lies on that pixel;
  // a point inside a device pixel lies on it.
  EXPECT_EQ(DevicePixelOfPoint(7 / 1.5, 1.5), 7);
  EXPECT_EQ(DevicePixelOfPoint(11 / 1.25, 1.25), 11);
  EXPECT_EQ(DevicePixelOfPoint(3.9 / 2.0, 2.0), 3);
  EXPECT_EQ(LogicalPixelOfDevice(3, 1.5), 2);
  EXPECT_EQ(LogicalPixelOfDevice(2, 1.5), 1);
  // Device 4's centre, 4.5, is the border of pixels 2 and 3: the raster engine draws 2.
  EXPECT_EQ(LogicalPixelOfDevice(4, 1.5), 2);
  EXPECT_EQ(LogicalPixelOfDevice(47, 1.25), 37);
  EXPECT_EQ(NativeOffset(218, 1.25), 273);  // 272.5 rounds up
}

// A press that the top-level window took, next to a box of 180 pixels at 2.
TEST(ScreenGeometryTest, PressOutsideTheBoxWindowStaysOutside) {
  struct Case {
    const char* name;
    double scale;
    int device;  // in the top-level window
    int picked;
  };
  const Case cases[] = {
      // At 1.25 the box's window starts on device 3 (2.5 rounded up): device 2, whose
      // centre lies exactly on the box's edge, still shows the surroundings.
      {"edge tie before", 1.25, 2, -1},         {"first of the window", 1.25, 3, 0},
      {"rim rounded into the box", 2.0, 3, -1}, {"first at 2", 2.0, 4, 0},
      {"last of the window", 1.5, 272, 179},    {"after the window", 1.5, 273, 180},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PressedPixelFromWindow(c.device / c.scale, 2, 180, c.scale), c.picked) << c.name;
  }
}

TEST(ScreenGeometryTest, FramedSizeAddsEverySide) {
  const OuterSize outer = FramedSize(220, 106, FrameExtents{1, 2, 23, 4});
  EXPECT_EQ(outer.width, 223);
  EXPECT_EQ(outer.height, 133);
  const OuterSize bare = FramedSize(220, 106, FrameExtents{});
  EXPECT_EQ(bare.width, 220);
  EXPECT_EQ(bare.height, 106);
}

TEST(CenteredWindowPosTest, WorkAreaCases) {
  const struct {
    const char* name;
    WorkArea area;
    int width, height;
    WindowPos expected;
  } cases[] = {
      {"TaskbarAtTheBottom", {0, 0, 1024, 738}, 247, 251, {388, 243}},
      // The area's own top is not added: 243, not 273.
      {"TaskbarAtTheTop", {0, 30, 1024, 768}, 247, 251, {388, 243}},
      {"TaskbarAtTheLeft", {60, 0, 1024, 768}, 247, 251, {358, 258}},
      {"WiderThanTheArea", {0, 0, 1024, 768}, 1029, 100, {-2, 334}},
      {"TallerThanTheArea", {0, 0, 1024, 768}, 100, 775, {462, -3}},
      {"AreaOnAScreenLeftOfTheOrigin", {-1280, 0, 0, 1024}, 247, 251, {516, 386}},
      {"AreaAboveTheOrigin", {0, -800, 1280, 0}, 280, 200, {500, 300}},
      {"OddRoomTruncatesDown", {0, 0, 1025, 769}, 100, 100, {462, 334}},
      {"ExactFit", {0, 0, 300, 200}, 300, 200, {0, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const WindowPos pos = CenteredWindowPos(c.area, c.width, c.height);
    EXPECT_EQ(pos.left, c.expected.left);
    EXPECT_EQ(pos.top, c.expected.top);
  }
}

// Two monitors side by side: a plain one and one scaled by 2 whose device area starts
// where the first ends (1920 device pixels wide, shown as 960 logical pixels).
const std::vector<ScreenArea> kScreens = {{0, 0, 1280, 1024, 1.0}, {1280, 0, 960, 540, 2.0}};

TEST(ScreenOfDevicePixel, FindsTheScreenByItsDeviceArea) {
  struct Case {
    const char* name;
    Point device;
    std::optional<std::size_t> screen;
  } cases[] = {
      {"first pixel", {0, 0}, 0},
      {"last pixel of the plain screen", {1279, 1023}, 0},
      {"first pixel of the scaled screen", {1280, 0}, 1},
      {"beyond the scaled screen's logical width, within its device width", {2300, 1000}, 1},
      {"last device pixel of the scaled screen", {1280 + 1919, 1079}, 1},
      {"right of every screen", {1280 + 1920, 10}, std::nullopt},
      {"below the scaled screen, beside the taller plain one", {1500, 1080}, std::nullopt},
      {"negative", {-1, 5}, std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ScreenOfDevicePixel(c.device, kScreens), c.screen) << c.name;
  }
  EXPECT_EQ(ScreenOfDevicePixel({0, 0}, {}), std::nullopt);
}

TEST(ScreenOfDevicePixel, FractionalScaleRoundsTheDeviceExtent) {
  const std::vector<ScreenArea> screens = {{0, 0, 683, 384, 1.5}};  // 1024x576 device pixels
  EXPECT_EQ(ScreenOfDevicePixel({1023, 575}, screens), 0u);
  EXPECT_EQ(ScreenOfDevicePixel({1025, 10}, screens), std::nullopt);
}

TEST(LogicalToDevice, ScalesFromTheScreensCorner) {
  struct Case {
    Point logical;
    std::size_t screen;
    Point device;
  } cases[] = {
      {{10, 20}, 0, {10, 20}},
      {{1280, 0}, 1, {1280, 0}},
      {{1281, 1}, 1, {1282, 2}},
      {{1280 + 959, 539}, 1, {1280 + 1918, 1078}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(LogicalToDevice(c.logical, kScreens[c.screen]), c.device)
        << c.logical.x << "," << c.logical.y;
  }
  EXPECT_EQ(LogicalToDevice({3, 3}, {0, 0, 100, 100, 1.5}), (Point{4, 4}));  // 4.5 down
}

TEST(DeviceToLogical, TheLogicalPixelADevicePixelLiesIn) {
  EXPECT_EQ(DeviceToLogical({1280 + 1919, 1079}, kScreens[1]), (Point{1280 + 959, 539}));
  EXPECT_EQ(DeviceToLogical({1281, 1}, kScreens[1]), (Point{1280, 0}));
  EXPECT_EQ(DeviceToLogical({4, 4}, {0, 0, 100, 100, 1.5}), (Point{2, 2}));
  EXPECT_EQ(DeviceToLogical({5, 5}, {0, 0, 100, 100, 1.5}), (Point{3, 3}));
}

}  // namespace
}  // namespace picker
