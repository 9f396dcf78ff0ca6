// Holds the pointer inside a native child window of ours on an X11 display.
#pragma once

#include "platform/services.h"

namespace picker {

class X11PointerConfiner : public PointerConfiner {
 public:
  bool Confine(QWidget* control) override;
  void Release() override;

 private:
  bool grabbed_ = false;
};

}  // namespace picker
