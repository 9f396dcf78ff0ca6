// Activating a window on a Wayland compositor, which lets a window take the focus from
// another program's only with a token of the xdg-activation protocol that the desktop
// handed over (a launcher's, or a shortcut daemon's, through the session bus).
#pragma once

#include "platform/services.h"

namespace picker {

class WaylandWindowActivator : public WindowActivator {
 public:
  void Activate(QWidget* window, const std::string& token) override;
};

}  // namespace picker
