// When a stream of changes is drawn: the first change after a rest at once, the changes
// that follow within a frame together at the frame's end, and a final change (a release)
// at once. A screen shows no more than one frame in kFrameMs, however often the pointer
// moves, so drawing more often only costs time.
#pragma once

namespace picker {

// Milliseconds of one frame.
constexpr int kFrameMs = 16;

class FramePacer {
 public:
  // What the owner does next.
  struct Step {
    bool draw = false;       // draw the latest state now
    bool frameRuns = false;  // a frame's timer runs after this (started anew when `draw`)
    bool operator==(const Step&) const = default;
  };

  // Something changed.
  Step Changed();
  // The frame's timer ran out.
  Step FrameEnded();
  // The stream is over: what is undrawn is drawn now, and the pacer rests.
  Step Settled();

  // A change waits for the frame's end.
  bool Waiting() const { return waiting_; }

 private:
  bool frameRuns_ = false;
  bool waiting_ = false;
};

}  // namespace picker
