// The services of the running program, built for the platform Qt runs on: the one place
// where the program chooses among the platform families.
#pragma once

#include <memory>

#include "platform/core/platformchoice.h"
#include "platform/services.h"

namespace picker {

// The family of the platform Qt runs on (QGuiApplication::platformName()); the
// application object must exist. The program asks nowhere else.
PlatformFamily RunningPlatformFamily();

class DesktopServices {
 public:
  // The services for Qt's platform (RunningPlatformFamily()); the application object
  // must exist.
  DesktopServices();
  // The services of `family`.
  explicit DesktopServices(PlatformFamily family);
  ~DesktopServices();
  DesktopServices(const DesktopServices&) = delete;
  DesktopServices& operator=(const DesktopServices&) = delete;

  Services& Get() { return *services_; }

 private:
  std::unique_ptr<PointerConfiner> confiner_;
  std::unique_ptr<ScreenReader> screen_;
  std::unique_ptr<Clipboard> clipboard_;
  std::unique_ptr<Shell> shell_;
  std::unique_ptr<TaskbarState> taskbar_;
  std::unique_ptr<WindowFrames> frames_;
  std::unique_ptr<PickPointer> pickPointer_;
  std::unique_ptr<DesktopEntry> desktopEntry_;
  std::unique_ptr<WindowActivator> activator_;
  std::unique_ptr<Services> services_;
};

}  // namespace picker
