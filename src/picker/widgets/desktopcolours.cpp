#include "picker/widgets/desktopcolours.h"

#include <QGuiApplication>
#include <QPalette>

#include "widgets/qtcolour.h"

namespace picker {

SystemColors DesktopSystemColors() {
  const QPalette p = QGuiApplication::palette();
  using R = QPalette::ColorRole;
  constexpr R kRoles[kSystemColorCount] = {
      R::Button,           // scroll bar
      R::Window,           // desktop
      R::Highlight,        // active caption
      R::Mid,              // inactive caption
      R::Window,           // menu
      R::Base,             // window
      R::Shadow,           // window frame
      R::WindowText,       // menu text
      R::WindowText,       // window text
      R::HighlightedText,  // caption text
      R::Button,           // active border
      R::Button,           // inactive border
      R::Dark,             // application workspace
      R::Highlight,        // highlight
      R::HighlightedText,  // highlighted text
      R::Button,           // button face
      R::Dark,             // button shadow
      R::PlaceholderText,  // grey text
      R::ButtonText,       // button text
      R::WindowText,       // inactive caption text
      R::Light,            // button highlight
      R::Shadow,           // 3D dark shadow
      R::Midlight,         // 3D light
      R::ToolTipText,      // tooltip text
      R::ToolTipBase,      // tooltip background
      R::Window,           // (unused index)
      R::Link,             // hot-tracked item
      R::Highlight,        // active caption gradient
      R::Mid,              // inactive caption gradient
      R::Highlight,        // menu highlight
      R::Window,           // menu bar
  };
  SystemColors colors{};
  for (int i = 0; i < kSystemColorCount; ++i) {
    const QColor c = p.color(kRoles[i]);
    colors[static_cast<std::size_t>(i)] = TColorOf(c);
  }
  return colors;
}

TColor DesktopRgb(TColor color) {
  return color >= 0 ? color : ColorToRGB(color, DesktopSystemColors());
}

QColor ToQColor(TColor color) {
  return QColorOf(DesktopRgb(color));
}

}  // namespace picker
