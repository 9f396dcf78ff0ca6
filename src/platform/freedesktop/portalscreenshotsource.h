// The capture of the screen by the desktop portal (org.freedesktop.portal.Screenshot,
// not interactive): where the compositor offers no capture of its own (GNOME). The portal
// writes the picture of the whole layout to a new file; the source reads it, deletes it
// at once and cuts it into the toolkit's screens.
#pragma once

#include <chrono>

#include "platform/screensource.h"

namespace picker {

class PortalScreenshotSource : public CaptureSource {
 public:
  // `callBound`: how long the portal may take to take the request; `answerBound`: how
  // long to wait for the picture (a permission dialog left unanswered leaves the request
  // without any answer).
  explicit PortalScreenshotSource(std::chrono::milliseconds callBound = std::chrono::seconds(10),
                                  std::chrono::milliseconds answerBound = std::chrono::seconds(30))
      : callBound_(callBound), answerBound_(answerBound) {}
  std::string Unavailable() override;
  void Capture(ScreenReader::Captured done) override;

 private:
  std::chrono::milliseconds callBound_;
  std::chrono::milliseconds answerBound_;
};

}  // namespace picker
