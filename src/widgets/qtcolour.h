// Where a plain RGB value (no system colour reference) meets the toolkit's colour types,
// so that the byte order of TColor is undone in one place.
#pragma once

#include <QColor>

#include "colour/tcolor.h"

namespace picker {

// The toolkit's opaque pixel value for `rgb`.
inline QRgb QRgbOf(TColor rgb) {
  return qRgb(RedOf(rgb), GreenOf(rgb), BlueOf(rgb));
}

// The opaque QColor for `rgb`.
inline QColor QColorOf(TColor rgb) {
  return QColor::fromRgb(QRgbOf(rgb));
}

// The plain RGB value of `color`, its alpha dropped.
inline TColor TColorOf(const QColor& color) {
  return RgbColor(static_cast<std::uint8_t>(color.red()), static_cast<std::uint8_t>(color.green()),
                  static_cast<std::uint8_t>(color.blue()));
}

}  // namespace picker
