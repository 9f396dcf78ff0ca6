#include "platform/wayland/waylandwindowactivator.h"

#include <QWidget>

namespace picker {

void WaylandWindowActivator::Activate(QWidget* window, const std::string& token) {
  window->show();
  window->raise();
  // Qt's xdg-shell integration activates with the token in this variable, and removes
  // it; without one it asks the compositor for a token of its own, which is honoured only
  // while one of the program's windows has the focus.
  if (!token.empty()) qputenv("XDG_ACTIVATION_TOKEN", QByteArray::fromStdString(token));
  window->activateWindow();
}

}  // namespace picker
