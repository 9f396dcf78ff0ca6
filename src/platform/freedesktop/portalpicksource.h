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
  explicit PortalPickSource(
      std::unique_ptr<PortalColorPicker> picker = std::make_unique<PortalColorPicker>())
      : picker_(std::move(picker)) {}
  std::string Unavailable() override;
  std::optional<TColor> Pick() override { return picker_->PickColor(); }

 private:
  std::unique_ptr<PortalColorPicker> picker_;
};

}  // namespace picker
