// One way of capturing every output once, for a pick over a frozen screen: the
// compositor's own capture (wlroots, KWin) or the desktop portal's. The screen reader asks
// its sources in the order the platform chose and takes the first that works.
#pragma once

#include <string>

#include "platform/services.h"

namespace picker {

class CaptureSource {
 public:
  virtual ~CaptureSource() = default;
  // Empty when this source can capture here; else why not, in words the user can read.
  virtual std::string Unavailable() = 0;
  // Captures every output at its device resolution, without the cursor; `done` is called
  // once, perhaps before this returns.
  virtual void Capture(ScreenReader::Captured done) = 0;
};

}  // namespace picker
