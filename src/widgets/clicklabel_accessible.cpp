#include "widgets/clicklabel_accessible.h"

#include <QAccessibleWidget>

#include "widgets/clicklabel.h"

namespace picker {

namespace {

class ClickLabelAccessible : public QAccessibleWidget {
 public:
  explicit ClickLabelAccessible(ClickLabel* label) : QAccessibleWidget(label, QAccessible::Link) {}

  QString text(QAccessible::Text t) const override {
    QString text = QAccessibleWidget::text(t);
    if (t == QAccessible::Name && text.isEmpty()) text = Label()->text();
    return text;
  }

  QStringList actionNames() const override { return {pressAction()}; }

  void doAction(const QString& actionName) override {
    // Queued: a click may open a modal window, whose event loop must not run inside the
    // assistive technology's request.
    if (actionName == pressAction()) {
      QMetaObject::invokeMethod(Label(), &ClickLabel::clicked, Qt::QueuedConnection);
    }
  }

  QStringList keyBindingsForAction(const QString&) const override { return {}; }

 private:
  ClickLabel* Label() const { return static_cast<ClickLabel*>(widget()); }
};

}  // namespace

QAccessibleInterface* ClickLabelAccessibleFactory(const QString&, QObject* object) {
  if (auto* label = qobject_cast<ClickLabel*>(object)) return new ClickLabelAccessible(label);
  return nullptr;
}

}  // namespace picker
