#include "desktopservices.h"

#include <QGuiApplication>

#include "platform/core/screenpicklogic.h"
#include "platform/desktopscreenreader.h"
#include "platform/freedesktop/portalcolorpicker.h"
#include "platform/freedesktop/xdgshell.h"
#include "platform/qtclipboard.h"
#include "platform/wayland/waylandpointerconfiner.h"
#include "platform/x11/x11clipboardowner.h"
#include "platform/x11/x11pickpointer.h"
#include "platform/x11/x11pointerconfiner.h"
#include "platform/x11/x11screenreader.h"
#include "platform/x11/x11selectionprobe.h"
#include "platform/x11/x11taskbarstate.h"
#include "platform/x11/x11windowframes.h"

namespace picker {

namespace {

// What a platform without the service gets: the program asks and nothing happens.
class NoPointerConfinement : public PointerConfiner {
 public:
  void MakeConfinable(QWidget*) override {}
  bool Confine(QWidget*) override { return false; }
  void Release() override {}
};

// A Wayland window cannot ask to leave the taskbar; without a desktop there is none.
class NoTaskbarState : public TaskbarState {
 public:
  void SetSkipTaskbar(QWidget*, bool) override {}
};

// A Wayland compositor tells a client nothing of its frames, and places its windows
// itself; without a desktop there are no frames.
class NoWindowFrames : public WindowFrames {
 public:
  std::optional<FrameExtents> Extents(QWidget*) override { return std::nullopt; }
  void OnFrameAfterMap(QWidget*, Framed) override {}
  void KeepPosition(QWidget*) override {}
};

// The screen reader of `family`, with the display's direct read where it has one.
std::unique_ptr<ScreenReader> MakeScreenReader(PlatformFamily family,
                                               DirectScreenRead direct = {}) {
  std::vector<ScreenAccess> order =
      ScreenAccessOrder(family, qEnvironmentVariable("XDG_SESSION_TYPE").toStdString(),
                        qEnvironmentVariable("WAYLAND_DISPLAY").toStdString());
  return std::make_unique<DesktopScreenReader>(std::move(order),
                                               std::make_unique<PortalColorPicker>(), direct);
}

}  // namespace

DesktopServices::DesktopServices()
    : DesktopServices(FamilyOfPlatform(QGuiApplication::platformName().toStdString())) {}

DesktopServices::DesktopServices(PlatformFamily family)
    // The desktop's shell is the freedesktop one on every platform.
    : shell_(std::make_unique<XdgShell>()) {
  switch (family) {
    case PlatformFamily::kX11:
      screen_ = MakeScreenReader(
          family, {X11ScreenReader::Available, X11ScreenReader::PixelAt, X11ScreenReader::CursorPos,
                   X11ScreenReader::BlockAround, X11ScreenReader::LeftButtonHeld});
      confiner_ = std::make_unique<X11PointerConfiner>();
      clipboard_ = std::make_unique<QtClipboard>(OwnsX11Clipboard, /*needsKeyboard=*/false,
                                                 X11PasteSourceAnswers);
      taskbar_ = std::make_unique<X11TaskbarState>();
      frames_ = std::make_unique<X11WindowFrames>();
      // Only an X server lets a program hold and move the pointer; elsewhere the pick
      // from the keyboard is the desktop portal's.
      pickPointer_ = std::make_unique<X11PickPointer>();
      break;
    case PlatformFamily::kWayland:
      screen_ = MakeScreenReader(family);
      confiner_ = std::make_unique<WaylandPointerConfiner>();
      clipboard_ = std::make_unique<QtClipboard>(nullptr, /*needsKeyboard=*/true);
      taskbar_ = std::make_unique<NoTaskbarState>();
      frames_ = std::make_unique<NoWindowFrames>();
      break;
    case PlatformFamily::kNone:
      screen_ = MakeScreenReader(family);
      confiner_ = std::make_unique<NoPointerConfinement>();
      clipboard_ = std::make_unique<QtClipboard>();
      taskbar_ = std::make_unique<NoTaskbarState>();
      frames_ = std::make_unique<NoWindowFrames>();
      break;
  }
  services_ = std::make_unique<Services>(Services{*confiner_, *screen_, *clipboard_, *shell_,
                                                  *taskbar_, *frames_, pickPointer_.get()});
}

DesktopServices::~DesktopServices() = default;

}  // namespace picker
