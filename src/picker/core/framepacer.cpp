/*
 * Turns changes, timer ends and settling into drawing orders through two flags; a change waits
 * only while a frame runs.
 */
#include "picker/core/framepacer.h"

namespace picker {

FramePacer::Step FramePacer::Changed() {
  if (frameRuns_) {
    waiting_ = true;
    return {false, true};
  }
  frameRuns_ = true;
  return {true, true};
}

FramePacer::Step FramePacer::FrameEnded() {
  if (!waiting_) {
    frameRuns_ = false;
    return {false, false};
  }
  // The draw ordered here opens another frame.
  waiting_ = false;
  frameRuns_ = true;
  return {true, true};
}

FramePacer::Step FramePacer::Settled() {
  const bool draw = waiting_;
  waiting_ = false;
  frameRuns_ = false;
  return {draw, false};
}

}  // namespace picker
