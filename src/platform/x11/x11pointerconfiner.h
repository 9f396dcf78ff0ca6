// Holds the pointer inside a native child window of ours on an X11 display.
#pragma once

#include "platform/services.h"

namespace picker {

class X11PointerConfiner : public PointerConfiner {
 public:
  // X confines the pointer to a window: the control gets an X window of its own.
  void MakeConfinable(QWidget* control) override { GiveOwnWindow(control); }
  bool Confine(QWidget* control) override;
  void Release() override;

  // Gives `control` an X window of its own, a direct child of its top-level window.
  static void GiveOwnWindow(QWidget* control);

 private:
  bool grabbed_ = false;
};

}  // namespace picker
