// Draws a stream of changes at the pace of the screen's frames (FramePacer): a change
// after a rest is drawn at once, later ones once at the end of their frame, a settled
// stream at once.
#pragma once

#include <QObject>
#include <QTimer>
#include <functional>

#include "picker/core/framepacer.h"

namespace picker {

class FrameDraw : public QObject {
 public:
  // `draw` draws the latest state; it is called at most once a frame.
  FrameDraw(std::function<void()> draw, QObject* parent);

  // Something changed: drawn now, or at the end of this frame.
  void Changed();
  // The stream ended (a release): what is undrawn is drawn now.
  void Settled();
  // A change waits for the frame's end.
  bool Waiting() const { return pacer_.Waiting(); }

 private:
  void Do(FramePacer::Step step);

  std::function<void()> draw_;
  FramePacer pacer_;
  QTimer frame_;
};

}  // namespace picker
