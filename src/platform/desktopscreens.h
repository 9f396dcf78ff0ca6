// The desktop's screens as the toolkit describes them, in the screen geometry's terms:
// the one place that turns the toolkit's screens and points into the pure code's.
#pragma once

#include <QPoint>
#include <vector>

#include "base/screengeometry.h"

namespace picker {

// Every screen, the primary one first.
std::vector<ScreenArea> DesktopScreens();

inline Point ToPoint(QPoint p) {
  return {p.x(), p.y()};
}
inline QPoint ToQPoint(Point p) {
  return {p.x, p.y};
}

}  // namespace picker
