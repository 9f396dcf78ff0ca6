#include "picker/panels/swatchpanel.h"

#include <QMessageBox>
#include <QShortcut>
#include <utility>

#include "picker/panels/copymenu.h"
#include "picker/screenpick.h"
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

SwatchPanel::SwatchPanel(const PickerState& state, const SessionColours& recent,
                         Services& services, Announcer& announcer, QWidget* window)
    : ColorPanel("PnlColor", "COLOR", [&state] { return state.Color(); }, window),
      state_(state),
      recent_(recent),
      services_(services),
      pick_(new ScreenPick(services, announcer, this)),
      menu_(new CopyMenu(services.clipboard, announcer, this)) {
  setGeometry(kSwatchRect);
  setFocusPolicy(Qt::NoFocus);
  connect(this, &ColorPanel::mouseDown, this,
          [this](ColorPanel*, Qt::MouseButton button, Qt::KeyboardModifiers modifiers, int x,
                 int y) { Press(button, modifiers, {x, y}); });
  connect(this, &ColorPanel::mouseMove, this,
          [this](ColorPanel*, Qt::KeyboardModifiers modifiers, int, int) {
            pick_->DragMoved(modifiers);
          });
  connect(this, &ColorPanel::mouseUp, this,
          [this](ColorPanel*, Qt::MouseButton button, Qt::KeyboardModifiers, int, int) {
            Release(button);
          });
  connect(pick_, &ScreenPick::taken, this, &SwatchPanel::Taken);
  services_.screen.SetUnavailableNotice([this](const std::string& message) {
    QMessageBox::information(this->window(), QString::fromStdString(ApplicationTitleText()),
                             QString::fromStdString(message));
  });
  MakeShortcuts();
}

void SwatchPanel::MakeShortcuts() {
  SetMenuShortcut(kCopyMenuKey.toString());
  connect(this, &ColorPanel::menuRequested, this, [this] { OpenCopyMenu(); });
  auto* copy = new QShortcut(kCopyMenuKey, this);
  copy->setObjectName(QStringLiteral("CopyMenuShortcut"));
  connect(copy, &QShortcut::activated, this, [this] { OpenCopyMenu(); });

  SetMoreFormsShortcut(kMoreFormsKey.toString());
  connect(this, &ColorPanel::moreFormsRequested, this, [this] { OpenCopyMenu(true); });
  auto* more = new QShortcut(kMoreFormsKey, this);
  more->setObjectName(QStringLiteral("MoreFormsShortcut"));
  connect(more, &QShortcut::activated, this, [this] { OpenCopyMenu(true); });
  setAccessibleDescription(
      QStringLiteral("Drag from here to pick a colour on the screen; %1 opens the copy menu")
          .arg(kCopyMenuKey.toString(QKeySequence::NativeText)));

  SetPickShortcut(kPickKey.toString());
  connect(this, &ColorPanel::pickRequested, this, [this] { StartKeyboardPick(); });
  auto* pick = new QShortcut(kPickKey, this);
  pick->setObjectName(QStringLiteral("PickShortcut"));
  connect(pick, &QShortcut::activated, this, [this] { StartKeyboardPick(); });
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

void SwatchPanel::Release(Qt::MouseButton button) {
  if (button == Qt::LeftButton) pick_->DragReleased();
}

void SwatchPanel::OpenCopyMenu(bool more) {
  OpenCopyMenuAt(rect().center(), more);
}

void SwatchPanel::OpenCopyMenuAt(QPoint local, bool more) {
  // The menu takes the pointer, and with it the release of a left button still held: a
  // pick under way ends here without reading, and its cross-hair goes.
  pick_->DragCancelled();
  // The colour the decimal field shows, a system colour reference in the desktop's colour.
  const TColor colour = DesktopRgb(state_.Word());
  const CopyMenu::Choice choice = menu_->Exec(mapToGlobal(local), colour, more ? &recent_ : nullptr);
  if (choice.kind == CopyMenu::Choice::Kind::kCopied) emit colourCopied(choice.colour);
  if (choice.kind == CopyMenu::Choice::Kind::kColour) emit recentColourChosen(choice.colour);
}

}  // namespace picker
