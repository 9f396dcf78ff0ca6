#include "desktopservices.h"

#include <QGuiApplication>
#include <QWidget>

#include "buildtexts.h"
#include "platform/core/screenpicklogic.h"
#include "platform/desktopscreenreader.h"
#include "platform/freedesktop/portalcolorpicker.h"
#include "platform/freedesktop/sessionbusentry.h"
#include "platform/freedesktop/xdgshell.h"
#include "platform/qtclipboard.h"
#include "platform/wayland/waylandpointerconfiner.h"
#include "platform/wayland/waylandwindowactivator.h"
#include "platform/wayland/wlrscreencopysource.h"
#include "platform/x11/x11clipboardowner.h"
#include "platform/x11/x11pickpointer.h"
#include "platform/x11/x11pointerconfiner.h"
#include "platform/x11/x11screenreader.h"
#include "platform/x11/x11selectionreader.h"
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

// Only an X server lets a program hold and move the pointer. Elsewhere the screen is
// not read directly, so the keyboard pick is the desktop portal's and never asks.
class NoPickPointer : public PickPointer {
 public:
  void MoveBy(int, int) override {}
  // Nothing holds the pointer here, so nothing refuses: a pick goes on with the keys the
  // window gets.
  bool Hold(QWidget*) override { return true; }
  void Release() override {}
};

// An X window manager gives the focus to a window that asks for it (within its rules on
// focus stealing); the keyboard pick holds the keyboard itself. Without a desktop there
// is nothing to ask.
class QtWindowActivator : public WindowActivator {
 public:
  void Activate(QWidget* window, const std::string&) override {
    window->show();
    window->raise();
    window->activateWindow();
  }
};

// The source of one way of capturing the screen.
std::unique_ptr<CaptureSource> MakeCaptureSource(CaptureWay way) {
  switch (way) {
    case CaptureWay::kWlrScreencopy:
      return std::make_unique<WlrScreencopySource>();
  }
  return nullptr;
}

// The screen reader of `family`, with the display's direct read where it has one.
std::unique_ptr<ScreenReader> MakeScreenReader(PlatformFamily family,
                                               DirectScreenRead direct = {}) {
  const std::string session = qEnvironmentVariable("XDG_SESSION_TYPE").toStdString();
  const std::string display = qEnvironmentVariable("WAYLAND_DISPLAY").toStdString();
  std::vector<ScreenAccess> order = ScreenAccessOrder(family, session, display);
  CaptureSources captures = [ways = CaptureOrder(family, session, display)] {
    std::vector<std::unique_ptr<CaptureSource>> sources;
    for (CaptureWay way : ways) sources.push_back(MakeCaptureSource(way));
    return sources;
  };
  return std::make_unique<DesktopScreenReader>(
      std::move(order), std::make_unique<PortalColorPicker>(), direct, std::move(captures));
}

}  // namespace

PlatformFamily RunningPlatformFamily() {
  return FamilyOfPlatform(QGuiApplication::platformName().toStdString());
}

DesktopServices::DesktopServices() : DesktopServices(RunningPlatformFamily()) {}

DesktopServices::DesktopServices(PlatformFamily family)
    // The desktop's shell is the freedesktop one on every platform.
    : shell_(std::make_unique<XdgShell>()),
      // The session bus is the desktop's on every platform.
      desktopEntry_(std::make_unique<SessionBusEntry>(PICKER_APP_ID)) {
  switch (family) {
    case PlatformFamily::kX11:
      screen_ = MakeScreenReader(
          family, {X11ScreenReader::Available, X11ScreenReader::PixelAt, X11ScreenReader::CursorPos,
                   X11ScreenReader::BlockAround, X11ScreenReader::LeftButtonHeld});
      confiner_ = std::make_unique<X11PointerConfiner>();
      clipboard_ =
          std::make_unique<QtClipboard>(OwnsX11Clipboard, /*needsKeyboard=*/false, X11PasteText);
      taskbar_ = std::make_unique<X11TaskbarState>();
      frames_ = std::make_unique<X11WindowFrames>();
      pickPointer_ = std::make_unique<X11PickPointer>();
      activator_ = std::make_unique<QtWindowActivator>();
      break;
    case PlatformFamily::kWayland:
      screen_ = MakeScreenReader(family);
      confiner_ = std::make_unique<WaylandPointerConfiner>();
      clipboard_ = std::make_unique<QtClipboard>(nullptr, /*needsKeyboard=*/true);
      taskbar_ = std::make_unique<NoTaskbarState>();
      frames_ = std::make_unique<NoWindowFrames>();
      pickPointer_ = std::make_unique<NoPickPointer>();
      activator_ = std::make_unique<WaylandWindowActivator>();
      break;
    case PlatformFamily::kNone:
      screen_ = MakeScreenReader(family);
      confiner_ = std::make_unique<NoPointerConfinement>();
      clipboard_ = std::make_unique<QtClipboard>();
      taskbar_ = std::make_unique<NoTaskbarState>();
      frames_ = std::make_unique<NoWindowFrames>();
      pickPointer_ = std::make_unique<NoPickPointer>();
      activator_ = std::make_unique<QtWindowActivator>();
      break;
  }
  services_ = std::make_unique<Services>(Services{*confiner_, *screen_, *clipboard_, *shell_,
                                                  *taskbar_, *frames_, *pickPointer_,
                                                  desktopEntry_.get(), activator_.get()});
}

DesktopServices::~DesktopServices() = default;

}  // namespace picker
