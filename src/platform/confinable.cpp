#include "confinable.h"

#include <QGuiApplication>
#include <QWidget>

namespace picker {

void MakeConfinable(QWidget* control) {
  if (!QGuiApplication::platformName().startsWith("wayland")) {
    control->setAttribute(Qt::WA_NativeWindow);
  }
}

}  // namespace picker
