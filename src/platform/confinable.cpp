#include "confinable.h"

#include <QGuiApplication>
#include <QWidget>

namespace picker {

void MakeConfinable(QWidget* control) {
  if (!QGuiApplication::platformName().startsWith("wayland")) {
    // Placed directly in its top-level window: the toolkit scales and rounds the offset
    // once, as it does for the drawing, where nested native windows would add up a
    // rounding at each level and shift the control against the pixels drawn for it.
    control->setAttribute(Qt::WA_DontCreateNativeAncestors);
    control->setAttribute(Qt::WA_NativeWindow);
  }
}

}  // namespace picker
