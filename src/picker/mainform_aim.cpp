// Aiming the pick, wired to the main window: the swatch's moves during a drag and its
// accessible action "Pick", and the key that picks from the keyboard. Both take the
// pixel by the route of a release on the swatch.
#include <QKeySequence>
#include <QMessageBox>
#include <QShortcut>

#include "picker/application.h"
#include "picker/loupecontroller.h"
#include "picker/mainform.h"
#include "picker/widgets/colorpanel.h"
#include "widgets/announcer.h"
#include "widgets/programfile.h"

namespace picker {

namespace {

const QKeySequence kPickKey(Qt::CTRL | Qt::SHIFT | Qt::Key_P);

}  // namespace

void TMainForm::MakeAimable() {
  LoupeController::Hooks hooks;
  hooks.take = [this] { PnlColorMouseUp(PnlColor, Qt::LeftButton, Qt::NoModifier, 0, 0); };
  hooks.refuse = [this](const std::string& message) {
    if (auto* app = qobject_cast<PickerApplication*>(qApp)) {
      app->ReportError(message);
    } else {
      QMessageBox::critical(this, QString::fromStdString(ApplicationTitleText()),
                            QString::fromStdString(message));
    }
  };
  // The window's notification object, made with its accessibility.
  if (auto* announcer = findChild<Announcer*>(QString(), Qt::FindDirectChildrenOnly)) {
    hooks.tell = [announcer](const QString& name) { announcer->Say(name); };
  }
  aim_ = new LoupeController(services_, std::move(hooks), this);
  PnlColor->SetPickShortcut(kPickKey.toString());
  connect(PnlColor, &ColorPanel::pickRequested, aim_, &LoupeController::StartKeyboardPick);
  auto* shortcut = new QShortcut(kPickKey, this);
  shortcut->setObjectName(QStringLiteral("PickShortcut"));
  connect(shortcut, &QShortcut::activated, aim_, &LoupeController::StartKeyboardPick);
}

}  // namespace picker
