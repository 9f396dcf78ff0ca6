#include "picker/widgets/windowclipping.h"

#include <QAccessible>
#include <QEvent>
#include <QWidget>

namespace picker {

namespace {

class ClippingWatcher : public QObject {
 public:
  ClippingWatcher(QWidget* window, QList<QWidget*> parts)
      : QObject(window), parts_(std::move(parts)) {
    window->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() != QEvent::Resize || !QAccessible::isActive()) return false;
    QAccessible::State changed;
    changed.invisible = changed.offscreen = true;
    for (QWidget* part : parts_) {
      QList<QWidget*> inside = part->findChildren<QWidget*>();
      inside.prepend(part);
      for (QWidget* widget : inside) {
        QAccessibleStateChangeEvent change(widget, changed);
        QAccessible::updateAccessibility(&change);
      }
    }
    return false;
  }

 private:
  QList<QWidget*> parts_;
};

}  // namespace

bool ClippedByWindow(const QWidget* widget) {
  const QWidget* window = widget->window();
  if (window == widget) return false;
  const QRect inWindow(widget->mapTo(window, QPoint(0, 0)), widget->size());
  return !inWindow.intersects(window->rect());
}

void WatchClipping(QWidget* window, QList<QWidget*> parts) {
  new ClippingWatcher(window, std::move(parts));
}

}  // namespace picker
