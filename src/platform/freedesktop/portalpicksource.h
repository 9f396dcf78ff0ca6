// The desktop portal's colour pick (PortalColorPicker) as a screen source: where no
// program may read the screen and nothing captures it, the portal lets the user point at
// a pixel with the desktop's own picker.
#pragma once

#include <memory>

#include "platform/freedesktop/portalcolorpicker.h"
#include "platform/screensource.h"

namespace picker {

class PortalPickSource : public PickSource {
 public:
  // `failureText`: what the user is told when the portal fails (it may name what the
  // desktop's portal backend needs).
  PortalPickSource(std::unique_ptr<PortalColorPicker> picker, std::string failureText)
      : picker_(std::move(picker)), failureText_(std::move(failureText)) {}
  std::string Unavailable() override;
  ScreenPixel Pick() override;

 private:
  std::unique_ptr<PortalColorPicker> picker_;
  std::string failureText_;
};

}  // namespace picker
