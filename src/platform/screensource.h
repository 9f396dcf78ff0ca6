// One way of reading the screen's colours. The screen reader holds them in the order the
// platform chose (ScreenSourceOrder) and asks each whether it works here, best first. A
// source reads the screen live while the user aims (X11), captures every output once for
// a pick over a frozen screen (a Wayland compositor's capture, the portal's screenshot),
// or lets the desktop pick the colour itself (the portal's colour pick).
#pragma once

#include <QPoint>
#include <optional>
#include <string>

#include "colour/tcolor.h"
#include "platform/core/screenblock.h"
#include "platform/core/screenpicklogic.h"
#include "platform/services.h"

namespace picker {

class ScreenSource {
 public:
  virtual ~ScreenSource() = default;
  // Empty when this source works here; else why not, in words the user can read.
  virtual std::string Unavailable() = 0;
};

// Reads the display's pixels and pointer whenever asked.
class LiveSource : public ScreenSource {
 public:
  // The colour of the device pixel at `device`, or why none.
  virtual PixelRead Read(QPoint device) = 0;
  // The device pixels within `radius` of `device`, decoded as Read decodes them.
  virtual std::optional<PixelBlock> Block(QPoint device, int radius) = 0;
  // The pointer's hot spot in device pixels; nothing when the display does not tell.
  virtual std::optional<QPoint> Cursor() = 0;
  virtual std::optional<bool> LeftButtonHeld() = 0;
};

// Captures every output once, at its device resolution and without the cursor.
class CaptureSource : public ScreenSource {
 public:
  // `done` is called once, perhaps before this returns.
  virtual void Capture(ScreenReader::Captured done) = 0;
};

// Lets the user pick a colour with the desktop's own picker.
class PickSource : public ScreenSource {
 public:
  // Nothing when the user cancelled or the desktop failed.
  virtual std::optional<TColor> Pick() = 0;
};

}  // namespace picker
