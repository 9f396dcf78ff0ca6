#include "desktopservices.h"

#include <QClipboard>
#include <QCursor>
#include <QGuiApplication>

#include "platform/x11pointerconfiner.h"
#include "platform/x11taskbarstate.h"
#include "platform/xdgshell.h"

namespace picker {

namespace {

class QtScreenReader : public ScreenReader {
 public:
  QPoint CursorPos() override { return QCursor::pos(); }
  std::optional<TColor> PixelAt(QPoint) override { return std::nullopt; }
};

class QtClipboard : public Clipboard {
 public:
  void SetText(const std::string& text) override {
    QGuiApplication::clipboard()->setText(QString::fromStdString(text));
  }
};

}  // namespace

DesktopServices::DesktopServices()
    : confiner_(std::make_unique<X11PointerConfiner>()),
      screen_(std::make_unique<QtScreenReader>()),
      clipboard_(std::make_unique<QtClipboard>()),
      shell_(std::make_unique<XdgShell>()),
      taskbar_(std::make_unique<X11TaskbarState>()),
      services_(std::make_unique<Services>(
          Services{*confiner_, *screen_, *clipboard_, *shell_, *taskbar_})) {}

DesktopServices::~DesktopServices() = default;

}  // namespace picker
