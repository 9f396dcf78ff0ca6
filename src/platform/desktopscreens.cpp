#include "platform/desktopscreens.h"

#include <QGuiApplication>
#include <QScreen>

namespace picker {

std::vector<ScreenArea> DesktopScreens() {
  std::vector<ScreenArea> areas;
  // The toolkit lists the primary screen first.
  for (const QScreen* screen : QGuiApplication::screens()) {
    const QRect g = screen->geometry();
    areas.push_back({g.x(), g.y(), g.width(), g.height(), screen->devicePixelRatio()});
  }
  return areas;
}

}  // namespace picker
