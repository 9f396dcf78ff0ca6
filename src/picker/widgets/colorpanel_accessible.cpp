#include "picker/widgets/colorpanel_accessible.h"

#include <QAccessibleWidget>
#include <QTimer>

#include "colour/spokencolour.h"
#include "picker/widgets/colorpanel.h"

namespace picker {

namespace {

QString PickAction() {
  return QStringLiteral("Pick");
}

class ColorPanelAccessible : public QAccessibleWidget {
 public:
  explicit ColorPanelAccessible(ColorPanel* panel)
      : QAccessibleWidget(panel, QAccessible::Graphic) {}

  QString text(QAccessible::Text t) const override {
    if (t != QAccessible::Name) return QAccessibleWidget::text(t);
    // The colour as shown: a system colour reference in the desktop's colour.
    const QColor shown = ToQColor(Panel()->Color());
    return QString::fromStdString(SpokenColour({static_cast<std::uint8_t>(shown.red()),
                                                static_cast<std::uint8_t>(shown.green()),
                                                static_cast<std::uint8_t>(shown.blue())}));
  }

  QStringList actionNames() const override {
    if (Panel()->OnPickRequest()) return {showMenuAction(), PickAction()};
    return {showMenuAction()};
  }

  void doAction(const QString& actionName) override {
    // Queued: the menu runs an event loop of its own, which must not run inside the
    // assistive technology's request.
    if (actionName == showMenuAction() && Panel()->OnMenuRequest()) {
      QTimer::singleShot(0, Panel(), Panel()->OnMenuRequest());
    } else if (actionName == PickAction() && Panel()->OnPickRequest()) {
      QTimer::singleShot(0, Panel(), Panel()->OnPickRequest());
    }
  }

  QStringList keyBindingsForAction(const QString& actionName) const override {
    if (actionName == showMenuAction()) return {Panel()->MenuShortcut()};
    if (actionName == PickAction()) return {Panel()->PickShortcut()};
    return {};
  }

  QString localizedActionDescription(const QString& actionName) const override {
    if (actionName == PickAction()) {
      return QStringLiteral("Picks a colour on the screen: arrows aim, Enter takes, Esc leaves");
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

void AnnounceColorChange(ColorPanel* panel) {
  if (!QAccessible::isActive()) return;
  QAccessibleEvent event(panel, QAccessible::NameChanged);
  QAccessible::updateAccessibility(&event);
}

}  // namespace picker
