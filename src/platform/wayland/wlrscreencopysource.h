// The capture of each output by a wlroots compositor (sway and others offering
// zwlr_screencopy_manager_v1), on a Wayland connection of the picker's own, so that it
// works through XWayland too. No permission is asked; each output is captured separately
// at its device resolution (a capture of the whole layout would be filtered at mixed
// scales).
#pragma once

#include <chrono>

#include "platform/screensource.h"

namespace picker {

class WlrScreencopySource : public CaptureSource {
 public:
  // `bound`: how long a capture of every output may take before it is given up.
  explicit WlrScreencopySource(std::chrono::milliseconds bound = std::chrono::seconds(2))
      : bound_(bound) {}
  std::string Unavailable() override;
  void Capture(ScreenReader::Captured done) override;

 private:
  std::chrono::milliseconds bound_;
};

}  // namespace picker
