#include "platform/desktopservices.h"

#include <QGuiApplication>
#include <QWidget>

#include "buildtexts.h"
#include "platform/core/screenpicklogic.h"
#include "platform/desktopscreenreader.h"
#include "platform/freedesktop/portalpicksource.h"
#include "platform/freedesktop/portalscreenshotsource.h"
#include "platform/freedesktop/sessionbusentry.h"
#include "platform/freedesktop/xdgshell.h"
#include "platform/qtclipboard.h"
#include "platform/wayland/kwinscreenshotsource.h"
#include "platform/wayland/waylandglobals.h"
#include "platform/wayland/waylandpointerconfiner.h"
#include "platform/wayland/waylandwindowactivator.h"
#include "platform/wayland/wlrscreencopysource.h"
#include "platform/x11/x11clipboardowner.h"
#include "platform/x11/x11livesource.h"
#include "platform/x11/x11pickpointer.h"
#include "platform/x11/x11selectionreader.h"
#include "platform/x11/x11taskbarstate.h"
#include "platform/x11/x11windowframes.h"
#include "platform/x11/xwaylandpointerconfiner.h"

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
// itself; without a desktop there are no frames. A compositor that draws none leaves the
// title bar to the program.
class NoWindowFrames : public WindowFrames {
 public:
  explicit NoWindowFrames(bool programDrawsTitleBar = false)
      : programDrawsTitleBar_(programDrawsTitleBar) {}
  std::optional<FrameExtents> Extents(QWidget*) override { return std::nullopt; }
  void OnFrameAfterMap(QWidget*, Framed) override {}
  void KeepPosition(QWidget*) override {}
  void MarkFrameless(QWidget*) override {}
  void CastNoShadow(QWidget*) override {}
  bool ProgramDrawsTitleBar() const override { return programDrawsTitleBar_; }

 private:
  bool programDrawsTitleBar_;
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

// The source of one way of reading the screen: a new source is one case here and its
// place in ScreenSourceOrder.
std::unique_ptr<ScreenSource> MakeScreenSource(ScreenSourceWay way) {
  switch (way) {
    case ScreenSourceWay::kX11Live:
      return std::make_unique<X11LiveSource>();
    case ScreenSourceWay::kWlrScreencopy:
      return std::make_unique<WlrScreencopySource>();
    case ScreenSourceWay::kKWinScreenShot:
      return std::make_unique<KWinScreenShotSource>();
    case ScreenSourceWay::kPortalScreenshot:
      return std::make_unique<PortalScreenshotSource>();
    case ScreenSourceWay::kPortalPickColor:
      return std::make_unique<PortalPickSource>(
          std::make_unique<PortalColorPicker>(),
          PortalPickFailureText(qEnvironmentVariable("XDG_CURRENT_DESKTOP").toStdString()));
  }
  return nullptr;
}

// The screen reader of `family`: its sources in the order the session calls for, made when
// a pick first asks.
std::unique_ptr<ScreenReader> MakeScreenReader(PlatformFamily family) {
  const std::vector<ScreenSourceWay> order =
      ScreenSourceOrder(family, qEnvironmentVariable("XDG_SESSION_TYPE").toStdString(),
                        qEnvironmentVariable("WAYLAND_DISPLAY").toStdString(),
                        qEnvironmentVariable("XDG_CURRENT_DESKTOP").toStdString());
  return std::make_unique<DesktopScreenReader>([order] {
    ScreenSources sources;
    for (ScreenSourceWay way : order) sources.push_back(MakeScreenSource(way));
    return sources;
  });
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
      screen_ = MakeScreenReader(family);
      // A Wayland compositor holds an XWayland program's visible pointer in its whole window,
      // not in the control the X grab names: there the drag follows the compositor's steps.
      // On an X server of its own the grab alone holds it (the confiner finds no steps).
      confiner_ = std::make_unique<XWaylandPointerConfiner>();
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
      // Qt's own frame, where the compositor draws none, offers minimise and maximise.
      frames_ = std::make_unique<NoWindowFrames>(DrawsOwnTitleBar(
          family, WaylandGlobalInterfaces(),
          qEnvironmentVariable("QT_WAYLAND_DISABLE_WINDOWDECORATION").toStdString()));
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
