// The swatch with what it does: it shows the current colour; a left drag from it takes a
// colour from the screen (with the loupe and the keyboard's pick, see ScreenPick); a right
// click, Ctrl+Shift+C or assistive technology's action opens the copy menu, whose choice
// goes to the clipboard. Shift with the right click, Ctrl+Shift+F or the action "More
// forms" open the longer copy menu, with further forms and the session's colours.
#pragma once

#include <QObject>
#include <QPoint>

#include "picker/core/pickerstate.h"
#include "picker/core/sessioncolours.h"
#include "platform/services.h"

class QWidget;

namespace picker {

class Announcer;
class ColourSwatch;
class CopyMenu;
class ScreenPick;

class SwatchPanel : public QObject {
  Q_OBJECT

 public:
  // `recent` are the colours the longer copy menu offers. The swatch ("PnlColor") is a
  // control of `window`.
  SwatchPanel(const PickerState& state, const SessionColours& recent, Services& services,
              Announcer& announcer, QWidget* window);
  ~SwatchPanel() override;

  // Shows the state's colour; an unchanged one is not drawn again.
  void Show(const PickerState& state);
  // Opens the copy menu at the swatch's centre, as a right click there does; the longer
  // one with `more`.
  void OpenCopyMenu(bool more = false);
  // Starts the pick from the keyboard, as Ctrl+Shift+P does; with `copyTaken` the colour
  // it takes also goes to the clipboard as CSS's #rrggbb (the longer menu's first further
  // form), told as a copy from the menu is. Nothing while a pick is under way. Throws
  // picker::Exception when another program holds the pointer or the keyboard.
  void StartKeyboardPick(bool copyTaken = false);

 signals:
  // A colour was taken from the screen.
  void colourTaken(TColor colour);
  // A form of the current colour went to the clipboard.
  void colourCopied(TColor colour);
  // One of the session's colours was chosen in the longer copy menu.
  void recentColourChosen(TColor colour);

 private:
  void Press(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, QPoint at);
  void Release(Qt::MouseButton button, QPoint at);
  void OpenCopyMenuAt(QPoint local, bool more);
  void MakeShortcuts();
  void Taken(TColor colour);

  const PickerState& state_;
  const SessionColours& recent_;
  Services& services_;
  ColourSwatch* swatch_;
  ScreenPick* pick_;
  CopyMenu* menu_;
  // The pick under way copies what it takes; a pick that ends without taking leaves it
  // set, and the next pick, of whatever kind, sets it again.
  bool copyTaken_ = false;
};

}  // namespace picker
