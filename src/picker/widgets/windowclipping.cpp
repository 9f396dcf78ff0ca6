#include "windowclipping.h"

#include <QWidget>

namespace picker {

bool ClippedByWindow(const QWidget* widget) {
  const QWidget* window = widget->window();
  if (window == widget) return false;
  const QRect inWindow(widget->mapTo(window, QPoint(0, 0)), widget->size());
  return !inWindow.intersects(window->rect());
}

}  // namespace picker
