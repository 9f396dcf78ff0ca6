// The capture of each output by KWin (org.kde.KWin.ScreenShot2 on the session bus), at
// the output's native resolution and without the cursor. KWin answers only a program whose
// installed desktop file lists the interface under X-KDE-DBUS-Restricted-Interfaces and
// whose Exec names the program's installed path; elsewhere it refuses, and the source is
// unavailable.
#pragma once

#include <chrono>

#include "platform/screensource.h"

namespace picker {

class KWinScreenShotSource : public CaptureSource {
 public:
  // `bound`: how long a capture of every output may take before it is given up.
  explicit KWinScreenShotSource(std::chrono::milliseconds bound = std::chrono::seconds(3))
      : bound_(bound) {}
  // Asks KWin for one pixel: only a capture tells whether KWin lets this program capture.
  std::string Unavailable() override;
  void Capture(ScreenReader::Captured done) override;

 private:
  std::chrono::milliseconds bound_;
};

}  // namespace picker
