#include "desktopservices.h"

#include <QGuiApplication>

#include "platform/desktopscreenreader.h"
#include "platform/freedesktop/xdgshell.h"
#include "platform/wayland/waylandpointerconfiner.h"
#include "platform/x11/x11clipboard.h"
#include "platform/x11/x11pickpointer.h"
#include "platform/x11/x11pointerconfiner.h"
#include "platform/x11/x11taskbarstate.h"
#include "platform/x11/x11windowframes.h"

namespace picker {

namespace {

std::unique_ptr<PointerConfiner> MakeConfiner() {
  if (QGuiApplication::platformName().startsWith("wayland")) {
    return std::make_unique<WaylandPointerConfiner>();
  }
  return std::make_unique<X11PointerConfiner>();
}

// Only an X server lets a program hold and move the pointer.
std::unique_ptr<PickPointer> MakePickPointer() {
  if (QGuiApplication::platformName() != "xcb") return nullptr;
  return std::make_unique<X11PickPointer>();
}

}  // namespace

DesktopServices::DesktopServices()
    : confiner_(MakeConfiner()),
      screen_(std::make_unique<DesktopScreenReader>()),
      clipboard_(std::make_unique<X11Clipboard>()),
      shell_(std::make_unique<XdgShell>()),
      taskbar_(std::make_unique<X11TaskbarState>()),
      frames_(std::make_unique<X11WindowFrames>()),
      pickPointer_(MakePickPointer()),
      services_(std::make_unique<Services>(Services{*confiner_, *screen_, *clipboard_, *shell_,
                                                    *taskbar_, *frames_, pickPointer_.get()})) {}

DesktopServices::~DesktopServices() = default;

}  // namespace picker
