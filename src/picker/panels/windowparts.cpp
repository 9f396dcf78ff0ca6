#include "picker/panels/windowparts.h"

#include <QAccessibleWidget>
#include <QEvent>
#include <QFrame>

#include "picker/panels/huesatpanel.h"
#include "picker/widgets/paintbox.h"
#include "picker/widgets/windowclipping.h"
#include "platform/services.h"
#include "widgets/accessiblefactory.h"

namespace picker {

namespace {

// A part of the main window that the compact window may cut off.
class WindowPartAccessible : public QAccessibleWidget {
 public:
  using QAccessibleWidget::QAccessibleWidget;
  QAccessible::State state() const override {
    QAccessible::State s = QAccessibleWidget::state();
    if (ClippedByWindow(widget())) s.invisible = s.offscreen = true;
    return s;
  }
};

// The hue-saturation field or the value bar: its marker as its description.
class MarkerBoxAccessible : public WindowPartAccessible {
 public:
  MarkerBoxAccessible(PaintBox* box, const HueSatPanel* panel)
      : WindowPartAccessible(box, QAccessible::Canvas), panel_(panel) {}

  QString text(QAccessible::Text t) const override {
    if (t != QAccessible::Description) return WindowPartAccessible::text(t);
    return panel_->MarkerDescription(static_cast<const PaintBox*>(widget()));
  }

 private:
  const HueSatPanel* panel_;
};

const HueSatPanel* StripOf(QObject* object) {
  for (QObject* o = object; o; o = o->parent()) {
    if (auto* panel = qobject_cast<const HueSatPanel*>(o)) return panel;
  }
  return nullptr;
}

QAccessibleInterface* WindowPartFactory(const QString&, QObject* object) {
  const HueSatPanel* strip = StripOf(object);
  if (!strip) return nullptr;
  if (auto* box = qobject_cast<PaintBox*>(object)) return new MarkerBoxAccessible(box, strip);
  if (auto* frame = qobject_cast<QFrame*>(object)) {
    return new WindowPartAccessible(frame, QAccessible::Pane);
  }
  return nullptr;
}

class ClippingWatcher : public QObject {
 public:
  ClippingWatcher(QWidget* window, QList<QWidget*> panels)
      : QObject(window), panels_(std::move(panels)) {
    window->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() != QEvent::Resize || !QAccessible::isActive()) return false;
    QAccessible::State changed;
    changed.invisible = changed.offscreen = true;
    for (QWidget* panel : panels_) {
      QList<QWidget*> parts = panel->findChildren<QWidget*>();
      parts.prepend(panel);
      for (QWidget* part : parts) {
        QAccessibleStateChangeEvent change(part, changed);
        QAccessible::updateAccessibility(&change);
      }
    }
    return false;
  }

 private:
  QList<QWidget*> panels_;
};

}  // namespace

void MakeBoxConfinable(PointerConfiner& confiner, QWidget* box) {
  confiner.MakeConfinable(box);
  // A native window made in a shown window starts at the box's offset in its parent, not
  // in the top-level window it is a child of: a move there and back places it.
  const QPoint at = box->pos();
  box->move(at + QPoint(1, 0));
  box->move(at);
}

void InstallWindowPartAccessibility() {
  InstallAccessibleFactory(WindowPartFactory);
}

void WatchClipping(QWidget* window, QList<QWidget*> panels) {
  new ClippingWatcher(window, std::move(panels));
}

}  // namespace picker
