#include "picker/panels/swatchpanel.h"

#include <QAccessibleActionInterface>
#include <QMessageBox>
#include <QPointer>
#include <QShortcut>
#include <utility>

#include "picker/panels/copymenu.h"
#include "picker/screenpick.h"
#include "picker/widgets/colourswatch.h"
#include "picker/widgets/desktopcolours.h"
#include "widgets/programfile.h"

namespace picker {

namespace {

constexpr QRect kSwatchRect(8, 24, 57, 57);
// Not one of a line edit's own keys (its edit menu opens with the menu key or Shift+F10).
const QKeySequence kCopyMenuKey(Qt::CTRL | Qt::SHIFT | Qt::Key_C);
const QKeySequence kPickKey(Qt::CTRL | Qt::SHIFT | Qt::Key_P);
const QKeySequence kMoreFormsKey(Qt::CTRL | Qt::SHIFT | Qt::Key_F);

}  // namespace

SwatchPanel::SwatchPanel(const PickerState& state, const SessionColours& recent, Services& services,
                         Announcer& announcer, QWidget* window)
    : QObject(window),
      state_(state),
      recent_(recent),
      services_(services),
      swatch_(new ColourSwatch("PnlColor", "COLOR", window)),
      pick_(new ScreenPick(services, announcer, swatch_)),
      menu_(new CopyMenu(services.clipboard, announcer, swatch_)) {
  swatch_->setGeometry(kSwatchRect);
  swatch_->setFocusPolicy(Qt::NoFocus);
  swatch_->Show(state.Colour());
  pick_->SetCurrentColour(DesktopRgb(state.Word()));
  connect(swatch_, &ColourSwatch::mouseDown, this, &SwatchPanel::Press);
  connect(swatch_, &ColourSwatch::mouseMove, this,
          [this](Qt::KeyboardModifiers modifiers, QPointF global) {
            pick_->DragMoved(modifiers, global);
          });
  connect(
      swatch_, &ColourSwatch::mouseUp, this,
      [this](Qt::MouseButton button, Qt::KeyboardModifiers, QPoint at) { Release(button, at); });
  connect(pick_, &ScreenPick::taken, this, &SwatchPanel::Taken);
  connect(pick_, &ScreenPick::unreadable, this, [window](const std::string& reason) {
    QMessageBox::information(window, QString::fromStdString(ApplicationTitleText()),
                             QString::fromStdString(reason));
  });
  MakeShortcuts();
}

SwatchPanel::~SwatchPanel() = default;

void SwatchPanel::Show(const PickerState& state) {
  swatch_->Show(state.Colour());
  pick_->SetCurrentColour(DesktopRgb(state.Word()));
}

void SwatchPanel::MakeShortcuts() {
  const auto shortcut = [this](const QKeySequence& key, const char* name, auto run) {
    auto* made = new QShortcut(key, swatch_);
    made->setObjectName(QString::fromLatin1(name));
    connect(made, &QShortcut::activated, this, run);
  };
  shortcut(kCopyMenuKey, "CopyMenuShortcut", [this] { OpenCopyMenu(); });
  shortcut(kMoreFormsKey, "MoreFormsShortcut", [this] { OpenCopyMenu(true); });
  shortcut(kPickKey, "PickShortcut", [this] { StartKeyboardPick(); });
  swatch_->setAccessibleDescription(
      QStringLiteral("Drag from here to pick a colour on the screen; %1 opens the copy menu")
          .arg(kCopyMenuKey.toString(QKeySequence::NativeText)));
  // What assistive technology may do: the same as the three keys.
  swatch_->SetActions({
      {QAccessibleActionInterface::showMenuAction(), QString(), kCopyMenuKey.toString(),
       [this] { OpenCopyMenu(); }},
      {QStringLiteral("Pick"),
       QStringLiteral("Picks a colour on the screen: arrows aim, Enter takes, Esc leaves"),
       kPickKey.toString(), [this] { StartKeyboardPick(); }},
      {QStringLiteral("More forms"),
       QStringLiteral(
           "Opens the copy menu with more text forms and the colours taken in this session"),
       kMoreFormsKey.toString(), [this] { OpenCopyMenu(true); }},
  });
}

void SwatchPanel::StartKeyboardPick(bool copyTaken) {
  if (pick_->Busy()) return;
  copyTaken_ = copyTaken;
  pick_->StartKeyboardPick();
}

void SwatchPanel::Taken(TColor colour) {
  emit colourTaken(colour);
  if (!std::exchange(copyTaken_, false)) return;
  menu_->CopyForm(MoreForms().front(), colour);
  emit colourCopied(colour);
}

void SwatchPanel::Press(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, QPoint at) {
  if (button == Qt::LeftButton) {
    if (!pick_->Busy()) copyTaken_ = false;
    pick_->DragStarted(modifiers);
  } else if (button == Qt::RightButton) {
    OpenCopyMenuAt(at, modifiers & Qt::ShiftModifier);
  }
}

void SwatchPanel::Release(Qt::MouseButton button, QPoint at) {
  if (button == Qt::LeftButton) pick_->DragReleased(swatch_->mapToGlobal(at));
}

void SwatchPanel::OpenCopyMenu(bool more) {
  OpenCopyMenuAt(swatch_->rect().center(), more);
}

void SwatchPanel::OpenCopyMenuAt(QPoint local, bool more) {
  // The menu takes the pointer, and with it the release of a left button still held: a
  // pick under way ends here without reading, and its cross-hair goes.
  pick_->DragCancelled();
  // The colour the decimal field shows, a system colour reference in the desktop's colour.
  const TColor colour = DesktopRgb(state_.Word());
  const CopyMenu::Choice choice =
      menu_->Exec(swatch_->mapToGlobal(local), colour, more ? &recent_ : nullptr);
  if (choice.kind == CopyMenu::Choice::Kind::kCopied) emit colourCopied(choice.colour);
  if (choice.kind == CopyMenu::Choice::Kind::kColour) emit recentColourChosen(choice.colour);
}

}  // namespace picker
