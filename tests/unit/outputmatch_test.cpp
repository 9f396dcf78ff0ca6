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

}  // namespace
}  // namespace picker
