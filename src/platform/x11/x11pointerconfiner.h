// Holds the pointer inside a native child window of ours on an X11 display.
#pragma once

#include <QObject>
#include <QPointer>

#include "platform/services.h"

namespace picker {

class X11PointerConfiner : public PointerConfiner, private QObject {
 public:
  // X confines the pointer to a window: the control gets an X window of its own.
  void MakeConfinable(QWidget* control) override { GiveOwnWindow(control); }
  // Grabs nothing when no mouse button is held any more: a press handled late must not
  // bring the pointer back from where the user has since taken it.
  bool Confine(QWidget* control) override;
  void Release() override;

  // Gives `control` an X window of its own, a direct child of its top-level window.
  static void GiveOwnWindow(QWidget* control);

 private:
  // The X server drops the confinement of our grab when another program's grab is
  // refused: a move that reaches the control from outside it confines again.
  bool eventFilter(QObject* watched, QEvent* event) override;
  bool Grab(QWidget* control);

  QPointer<QWidget> confined_;
};

}  // namespace picker
