#include "picker/panels/huesatpanel_accessible.h"

#include <QAccessibleWidget>
#include <QFrame>

#include "picker/panels/huesatpanel.h"
#include "picker/widgets/paintbox.h"
#include "picker/widgets/windowclipping.h"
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

QAccessibleInterface* HueSatFactory(const QString&, QObject* object) {
  const HueSatPanel* strip = StripOf(object);
  if (!strip) return nullptr;
  if (auto* box = qobject_cast<PaintBox*>(object)) return new MarkerBoxAccessible(box, strip);
  if (auto* frame = qobject_cast<QFrame*>(object)) {
    return new WindowPartAccessible(frame, QAccessible::Pane);
  }
  return nullptr;
}

}  // namespace

void InstallHueSatAccessibility() {
  InstallAccessibleFactory(HueSatFactory);
}

}  // namespace picker
