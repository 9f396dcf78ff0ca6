// The swatch with what it does: it shows the current colour; a left drag from it takes a
// colour from the screen (with the loupe and the keyboard's pick, see ScreenPick); a right
// click, Ctrl+Shift+C or assistive technology's action opens the copy menu, whose choice
// goes to the clipboard.
#pragma once

#include "picker/core/pickerstate.h"
#include "picker/widgets/colorpanel.h"
#include "platform/services.h"

namespace picker {

class Announcer;
class CopyMenu;
class ScreenPick;

class SwatchPanel : public ColorPanel {
  Q_OBJECT

 public:
  SwatchPanel(const PickerState& state, Services& services, Announcer& announcer,
              QWidget* window);

  // Opens the copy menu at the swatch's centre, as a right click there does.
  void OpenCopyMenu();

 signals:
  // A colour was taken from the screen.
  void colourTaken(TColor colour);
  // A form of the current colour went to the clipboard.
  void colourCopied(TColor colour);

 private:
  void Press(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, QPoint at);
  void Release(Qt::MouseButton button);
  void OpenCopyMenuAt(QPoint local);
  void MakeShortcuts();

  const PickerState& state_;
  Services& services_;
  ScreenPick* pick_;
  CopyMenu* menu_;
};

}  // namespace picker
