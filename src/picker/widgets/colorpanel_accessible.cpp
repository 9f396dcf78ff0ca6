#include "picker/widgets/colorpanel_accessible.h"

#include <QAccessibleWidget>
#include <QTimer>

#include "colour/spokencolour.h"
#include "picker/widgets/colorpanel.h"
#include "picker/widgets/desktopcolours.h"

namespace picker {

namespace {

QString PickAction() {
  return QStringLiteral("Pick");
}

QString MoreFormsAction() {
  return QStringLiteral("More forms");
}

// The colour as shown: a system colour reference in the desktop's colour.
Rgb SwatchRgb(TColor swatch) {
  const TColor shown = DesktopRgb(swatch);
  return {RedOf(shown), GreenOf(shown), BlueOf(shown)};
}

class ColorPanelAccessible : public QAccessibleWidget {
 public:
  explicit ColorPanelAccessible(ColorPanel* panel)
      : QAccessibleWidget(panel, QAccessible::Graphic) {}

  QString text(QAccessible::Text t) const override {
    if (t != QAccessible::Name) return QAccessibleWidget::text(t);
    return QString::fromStdString(SpokenColour(SwatchRgb(Panel()->Color())));
  }

  QStringList actionNames() const override {
    QStringList names{showMenuAction()};
    if (!Panel()->PickShortcut().isEmpty()) names << PickAction();
    if (!Panel()->MoreFormsShortcut().isEmpty()) names << MoreFormsAction();
    return names;
  }

  void doAction(const QString& actionName) override {
    // Queued: the menu runs an event loop of its own, which must not run inside the
    // assistive technology's request.
    if (actionName == showMenuAction()) {
      QTimer::singleShot(0, Panel(), [panel = Panel()] { emit panel->menuRequested(); });
    } else if (actionName == PickAction() && !Panel()->PickShortcut().isEmpty()) {
      QTimer::singleShot(0, Panel(), [panel = Panel()] { emit panel->pickRequested(); });
    } else if (actionName == MoreFormsAction() && !Panel()->MoreFormsShortcut().isEmpty()) {
      QTimer::singleShot(0, Panel(), [panel = Panel()] { emit panel->moreFormsRequested(); });
    }
  }

  QStringList keyBindingsForAction(const QString& actionName) const override {
    if (actionName == showMenuAction()) return {Panel()->MenuShortcut()};
    if (actionName == PickAction()) return {Panel()->PickShortcut()};
    if (actionName == MoreFormsAction()) return {Panel()->MoreFormsShortcut()};
    return {};
  }

  QString localizedActionDescription(const QString& actionName) const override {
    if (actionName == PickAction()) {
      return QStringLiteral("Picks a colour on the screen: arrows aim, Enter takes, Esc leaves");
    }
    if (actionName == MoreFormsAction()) {
      return QStringLiteral(
          "Opens the copy menu with more text forms and the colours taken in this session");
    }
    return QAccessibleWidget::localizedActionDescription(actionName);
  }

 private:
  ColorPanel* Panel() const { return static_cast<ColorPanel*>(widget()); }
};

}  // namespace

QAccessibleInterface* ColorPanelAccessibleFactory(const QString&, QObject* object) {
  if (auto* panel = qobject_cast<ColorPanel*>(object)) return new ColorPanelAccessible(panel);
  return nullptr;
}

QString SpokenSwatchColour(TColor swatch) {
  return QString::fromStdString(ShortSpokenColour(SwatchRgb(swatch)));
}

void AnnounceColorChange(ColorPanel* panel) {
  if (!QAccessible::isActive()) return;
  QAccessibleEvent event(panel, QAccessible::NameChanged);
  QAccessible::updateAccessibility(&event);
}

}  // namespace picker
