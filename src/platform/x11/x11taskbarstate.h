// The program's taskbar entry on an X11 desktop: the EWMH state _NET_WM_STATE_SKIP_TASKBAR
// of a mapped top-level window, changed through the window manager.
#pragma once

#include "platform/services.h"

namespace picker {

class X11TaskbarState : public TaskbarState {
 public:
  // Asks the window manager to add or remove the skip-taskbar state of `window`'s
  // top-level window. Does nothing off X11 or for a window that is not shown.
  void SetSkipTaskbar(QWidget* window, bool skip) override;
};

}  // namespace picker
