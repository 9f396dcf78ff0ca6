#include "desktopservices.h"

#include "platform/desktopscreenreader.h"
#include "platform/x11clipboard.h"
#include "platform/x11pointerconfiner.h"
#include "platform/x11taskbarstate.h"
#include "platform/x11windowframes.h"
#include "platform/xdgshell.h"

namespace picker {

DesktopServices::DesktopServices()
    : confiner_(std::make_unique<X11PointerConfiner>()),
      screen_(std::make_unique<DesktopScreenReader>()),
      clipboard_(std::make_unique<X11Clipboard>()),
      shell_(std::make_unique<XdgShell>()),
      taskbar_(std::make_unique<X11TaskbarState>()),
      frames_(std::make_unique<X11WindowFrames>()),
      services_(std::make_unique<Services>(
          Services{*confiner_, *screen_, *clipboard_, *shell_, *taskbar_, *frames_})) {}

DesktopServices::~DesktopServices() = default;

}  // namespace picker
