#include "platform/core/outputmatch.h"

#include <gtest/gtest.h>

namespace picker {
namespace {

TEST(ScreenOfOutput, ByNameElseByTheOnlyScreenAtItsCorner) {
  // Qt's names of a native Wayland session, and XWayland's own names for the same layout.
  const std::vector<NamedPlace> native = {{"HEADLESS-1", 0, 0}, {"HEADLESS-2", 512, 0}};
  const std::vector<NamedPlace> xwayland = {{"XWAYLAND0", 0, 0}, {"XWAYLAND1", 512, 0}};
  const std::vector<NamedPlace> mirrored = {{"A", 0, 0}, {"B", 0, 0}};
  struct Case {
    NamedPlace output;
    const std::vector<NamedPlace>* screens;
    std::optional<std::size_t> screen;
  } cases[] = {
      {{"HEADLESS-2", 512, 0}, &native, 1},
      // The name wins over a corner that another screen shares.
      {{"HEADLESS-1", 512, 0}, &native, 0},
      {{"HEADLESS-2", 512, 0}, &xwayland, 1},
      {{"HEADLESS-1", 0, 0}, &xwayland, 0},
      {{"", 512, 0}, &xwayland, 1},
      {{"HEADLESS-3", 100, 0}, &xwayland, std::nullopt},
      // Two screens at one corner, neither named so: no way to tell.
      {{"C", 0, 0}, &mirrored, std::nullopt},
      {{"B", 0, 0}, &mirrored, 1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ScreenOfOutput(c.output, *c.screens), c.screen)
        << c.output.name << " at " << c.output.x << "," << c.output.y;
  }
}

TEST(PartOfLayoutPicture, ScalesTheLayoutToThePicture) {
  const Rect left{0, 0, 1024, 768}, right{1024, 0, 800, 600};
  const std::vector<Rect> two = {left, right};
  const Rect alone{0, 0, 512, 384};
  const Rect shifted{-100, 50, 640, 480};
  struct Case {
    Rect screen;
    std::vector<Rect> screens;
    int width, height;
    std::optional<Rect> part;
  } cases[] = {
      {alone, {alone}, 512, 384, Rect{0, 0, 512, 384}},
      // A scale-2 layout whose screens the toolkit has in logical pixels.
      {alone, {alone}, 1024, 768, Rect{0, 0, 1024, 768}},
      {left, two, 1824, 768, Rect{0, 0, 1024, 768}},
      {right, two, 1824, 768, Rect{1024, 0, 800, 600}},
      {right, two, 3648, 1536, Rect{2048, 0, 1600, 1200}},
      // The layout's corner is the picture's, wherever the layout starts.
      {shifted, {shifted}, 640, 480, Rect{0, 0, 640, 480}},
      // A picture of another shape, or a screen not in the layout.
      {alone, {alone}, 512, 400, std::nullopt},
      {right, {left}, 1024, 768, std::nullopt},
      {alone, {alone}, 0, 0, std::nullopt},
      {alone, {}, 512, 384, std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PartOfLayoutPicture(c.screen, c.screens, c.width, c.height), c.part)
        << c.screen.left << "," << c.screen.top << " " << c.width << "x" << c.height;
  }
}

}  // namespace
}  // namespace picker
