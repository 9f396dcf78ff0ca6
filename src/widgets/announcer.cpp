#include "widgets/announcer.h"

#include <QAccessibleObject>
#include <QWidget>

#include "widgets/accessiblefactory.h"

namespace picker {

namespace {

class AnnouncerAccessible : public QAccessibleObject {
 public:
  explicit AnnouncerAccessible(Announcer* announcer) : QAccessibleObject(announcer) {}

  QAccessibleInterface* parent() const override {
    return QAccessible::queryAccessibleInterface(Owner()->Window());
  }
  int childCount() const override { return 0; }
  QAccessibleInterface* child(int) const override { return nullptr; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  QString text(QAccessible::Text t) const override {
    switch (t) {
      case QAccessible::Name:
        return Owner()->Text();
      case QAccessible::Description:
        return Owner()->Detail();
      default:
        return QString();
    }
  }
  QAccessible::Role role() const override { return QAccessible::Notification; }
  QAccessible::State state() const override { return {}; }
  QRect rect() const override { return {}; }

 private:
  Announcer* Owner() const { return static_cast<Announcer*>(object()); }
};

QAccessibleInterface* AnnouncerFactory(const QString&, QObject* object) {
  if (auto* announcer = qobject_cast<Announcer*>(object)) {
    return new AnnouncerAccessible(announcer);
  }
  return nullptr;
}

}  // namespace

Announcer::Announcer(QWidget* window) : QObject(window) {
  InstallAccessibleFactory(AnnouncerFactory);
}

QWidget* Announcer::Window() const {
  return static_cast<QWidget*>(parent());
}

void Announcer::Say(const QString& text, const QString& detail) {
  text_ = text;
  detail_ = detail;
  if (!QAccessible::isActive()) return;
  QAccessibleEvent event(this, QAccessible::ObjectShow);
  QAccessible::updateAccessibility(&event);
}

}  // namespace picker
