#include "picker/core/framepacer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace picker {
namespace {

enum class Event { kChange, kFrameEnd, kSettle };

struct Case {
  const char* name;
  std::vector<Event> events;
  // After each event: drawn now, and the frame's timer running.
  std::vector<FramePacer::Step> steps;
};

constexpr auto C = Event::kChange;
constexpr auto F = Event::kFrameEnd;
constexpr auto S = Event::kSettle;
constexpr FramePacer::Step kDraw{true, true};    // drawn, a frame starts
constexpr FramePacer::Step kWait{false, true};   // waits for the frame's end
constexpr FramePacer::Step kRest{false, false};  // nothing to draw, no timer
constexpr FramePacer::Step kFinal{true, false};  // drawn at once, then rest

TEST(FramePacer, DrawsTheFirstChangeAtOnceTheRestOncePerFrameAndTheReleaseAtOnce) {
  const Case cases[] = {
      {"a lone change", {C, F}, {kDraw, kRest}},
      {"a burst within one frame", {C, C, C, C, F, F}, {kDraw, kWait, kWait, kWait, kDraw, kRest}},
      {"a steady stream",
       {C, C, F, C, F, C, C, F, F},
       {kDraw, kWait, kDraw, kWait, kDraw, kWait, kWait, kDraw, kRest}},
      {"a release with a change waiting", {C, C, S, F}, {kDraw, kWait, kFinal, kRest}},
      {"a release with nothing waiting", {C, S}, {kDraw, kRest}},
      {"a release after the frame's end", {C, C, F, S}, {kDraw, kWait, kDraw, kRest}},
      {"after a release the next change is at once", {C, C, S, C}, {kDraw, kWait, kFinal, kDraw}},
      {"after a rest the next change is at once", {C, F, C}, {kDraw, kRest, kDraw}},
      {"a release at rest", {S}, {kRest}},
      {"a frame's end at rest", {F, C}, {kRest, kDraw}},
  };
  for (const Case& c : cases) {
    ASSERT_EQ(c.events.size(), c.steps.size()) << c.name;
    FramePacer pacer;
    for (std::size_t i = 0; i < c.events.size(); ++i) {
      const FramePacer::Step step = c.events[i] == C   ? pacer.Changed()
                                    : c.events[i] == F ? pacer.FrameEnded()
                                                       : pacer.Settled();
      EXPECT_EQ(step.draw, c.steps[i].draw) << c.name << ", event " << i;
      EXPECT_EQ(step.frameRuns, c.steps[i].frameRuns) << c.name << ", event " << i;
      EXPECT_EQ(pacer.Waiting(), c.steps[i] == kWait) << c.name << ", event " << i;
    }
  }
}

}  // namespace
}  // namespace picker
