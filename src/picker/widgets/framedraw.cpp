#include "picker/widgets/framedraw.h"

namespace picker {

FrameDraw::FrameDraw(std::function<void()> draw, QObject* parent)
    : QObject(parent), draw_(std::move(draw)) {
  frame_.setSingleShot(true);
  frame_.setInterval(kFrameMs);
  frame_.setTimerType(Qt::PreciseTimer);
  connect(&frame_, &QTimer::timeout, this, [this] { Do(pacer_.FrameEnded()); });
}

void FrameDraw::Changed() {
  Do(pacer_.Changed());
}

void FrameDraw::Settled() {
  Do(pacer_.Settled());
}

void FrameDraw::Do(FramePacer::Step step) {
  // The frame is timed from the draw's start: a draw that takes long does not slow the
  // pace.
  if (step.frameRuns) {
    if (step.draw) frame_.start();
  } else {
    frame_.stop();
  }
  if (step.draw) draw_();
}

}  // namespace picker
