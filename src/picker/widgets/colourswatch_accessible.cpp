#include "picker/widgets/colourswatch_accessible.h"

#include <QAccessibleWidget>
#include <QTimer>

#include "colour/spokencolour.h"
#include "picker/widgets/colourswatch.h"
#include "picker/widgets/desktopcolours.h"

namespace picker {

namespace {

// The colour as shown: a system colour reference in the desktop's colour.
Rgb SwatchRgb(TColor swatch) {
  const TColor shown = DesktopRgb(swatch);
  return {RedOf(shown), GreenOf(shown), BlueOf(shown)};
}

class ColourSwatchAccessible : public QAccessibleWidget {
 public:
  explicit ColourSwatchAccessible(ColourSwatch* swatch)
      : QAccessibleWidget(swatch, QAccessible::Graphic) {}

  QString text(QAccessible::Text t) const override {
    if (t != QAccessible::Name) return QAccessibleWidget::text(t);
    return QString::fromStdString(SpokenColour(SwatchRgb(Swatch()->Colour())));
  }

  QStringList actionNames() const override {
    QStringList names;
    for (const SwatchAction& action : Swatch()->Actions()) names << action.name;
    return names;
  }

  void doAction(const QString& actionName) override {
    // Queued: a menu runs an event loop of its own, which must not run inside the
    // assistive technology's request.
    if (const SwatchAction* action = Find(actionName)) {
      QTimer::singleShot(0, Swatch(), action->run);
    }
  }

  QStringList keyBindingsForAction(const QString& actionName) const override {
    if (const SwatchAction* action = Find(actionName)) return {action->shortcut};
    return {};
  }

  QString localizedActionDescription(const QString& actionName) const override {
    const SwatchAction* action = Find(actionName);
    if (action && !action->description.isEmpty()) return action->description;
    return QAccessibleWidget::localizedActionDescription(actionName);
  }

 private:
  ColourSwatch* Swatch() const { return static_cast<ColourSwatch*>(widget()); }
  const SwatchAction* Find(const QString& name) const {
    for (const SwatchAction& action : Swatch()->Actions()) {
      if (action.name == name) return &action;
    }
    return nullptr;
  }
};

}  // namespace

QAccessibleInterface* ColourSwatchAccessibleFactory(const QString&, QObject* object) {
  if (auto* swatch = qobject_cast<ColourSwatch*>(object)) return new ColourSwatchAccessible(swatch);
  return nullptr;
}

QString SpokenSwatchColour(TColor swatch) {
  return QString::fromStdString(ShortSpokenColour(SwatchRgb(swatch)));
}

void AnnounceColourChange(ColourSwatch* swatch) {
  if (!QAccessible::isActive()) return;
  QAccessibleEvent event(swatch, QAccessible::NameChanged);
  QAccessible::updateAccessibility(&event);
}

}  // namespace picker
