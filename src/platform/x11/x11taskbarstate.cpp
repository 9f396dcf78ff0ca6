#include "platform/x11/x11taskbarstate.h"

#include <QGuiApplication>
#include <QWidget>

#include "platform/x11/x11connection.h"

namespace picker {

void X11TaskbarState::SetSkipTaskbar(QWidget* window, bool skip) {
  xcb_connection_t* connection = X11Connection();
  if (!connection || !window) return;
  QWidget* topLevel = window->window();
  // A window that is not mapped belongs to no window manager yet, and Qt writes its
  // whole _NET_WM_STATE when it maps it; only a shown window takes a request.
  if (!topLevel->isVisible() || !topLevel->internalWinId()) return;
  const auto id = static_cast<xcb_window_t>(topLevel->internalWinId());
  const xcb_atom_t state = InternAtom(connection, "_NET_WM_STATE");
  const xcb_atom_t skipTaskbar = InternAtom(connection, "_NET_WM_STATE_SKIP_TASKBAR");
  const xcb_window_t root = RootOf(connection, id);
  if (state == XCB_ATOM_NONE || skipTaskbar == XCB_ATOM_NONE || root == XCB_WINDOW_NONE) return;

  // EWMH: a client asks the window manager to change a mapped window's state with a
  // _NET_WM_STATE client message to the root window.
  constexpr std::uint32_t kRemove = 0, kAdd = 1, kSourceApplication = 1;
  SendToWindowManager(connection, root, id, state,
                      {skip ? kAdd : kRemove, skipTaskbar, 0, kSourceApplication, 0});
}

}  // namespace picker
