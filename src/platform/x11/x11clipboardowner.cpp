/*
 * Asks the X server who owns a selection and compares the owner's id with the range of ids given
 * to this client.
 */
#include "platform/x11/x11clipboardowner.h"

#include "platform/x11/x11connection.h"

namespace picker {

xcb_window_t X11SelectionOwner(xcb_connection_t* connection, const char* selection) {
  const xcb_atom_t atom = InternAtom(connection, selection, true);
  if (atom == XCB_ATOM_NONE) return XCB_NONE;
  const XcbReply<xcb_get_selection_owner_reply_t> owner(xcb_get_selection_owner_reply(
      connection, xcb_get_selection_owner(connection, atom), nullptr));
  return owner ? owner->owner : xcb_window_t{XCB_NONE};
}

bool IsOwnX11Window(xcb_connection_t* connection, xcb_window_t window) {
  const xcb_setup_t* setup = xcb_get_setup(connection);
  // Clearing the mask bits leaves the client's base: with base 0x4000000 and mask 0x1fffff, window
  // 0x4000007 gives 0x4000000 and is ours.
  return window != XCB_NONE && (window & ~setup->resource_id_mask) == setup->resource_id_base;
}

bool OwnsX11Clipboard() {
  xcb_connection_t* connection = X11Connection();
  return connection && IsOwnX11Window(connection, X11SelectionOwner(connection, "CLIPBOARD"));
}

}  // namespace picker
