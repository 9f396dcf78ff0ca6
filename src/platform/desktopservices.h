// The services of the running program on a Linux desktop.
#pragma once

#include <memory>

#include "platform/services.h"

namespace picker {

class DesktopServices {
 public:
  DesktopServices();
  ~DesktopServices();
  Services& Get() { return *services_; }

 private:
  std::unique_ptr<PointerConfiner> confiner_;
  std::unique_ptr<ScreenReader> screen_;
  std::unique_ptr<Clipboard> clipboard_;
  std::unique_ptr<Shell> shell_;
  std::unique_ptr<TaskbarState> taskbar_;
  std::unique_ptr<WindowFrames> frames_;
  std::unique_ptr<PickPointer> pickPointer_;
  std::unique_ptr<Services> services_;
};

}  // namespace picker
