// The X server's pixels and pointer, read whenever asked (X11ScreenReader).
#pragma once

#include "platform/screensource.h"

namespace picker {

class X11LiveSource : public LiveSource {
 public:
  std::string Unavailable() override;
  PixelRead Read(QPoint device) override;
  std::optional<PixelBlock> Block(QPoint device, int radius) override;
  std::optional<QPoint> Cursor() override;
  std::optional<bool> LeftButtonHeld() override;
};

}  // namespace picker
