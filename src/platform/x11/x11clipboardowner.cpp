#include "x11clipboardowner.h"

#include "platform/x11/x11connection.h"

namespace picker {

bool OwnsX11Clipboard() {
  xcb_connection_t* connection = X11Connection();
  if (!connection) return false;
  const xcb_atom_t clipboard = InternAtom(connection, "CLIPBOARD", true);
  if (clipboard == XCB_ATOM_NONE) return false;
  const XcbReply<xcb_get_selection_owner_reply_t> owner(xcb_get_selection_owner_reply(
      connection, xcb_get_selection_owner(connection, clipboard), nullptr));
  if (!owner || owner->owner == XCB_NONE) return false;
  // Every window a client creates has an id from the client's own range.
  const xcb_setup_t* setup = xcb_get_setup(connection);
  return (owner->owner & ~setup->resource_id_mask) == setup->resource_id_base;
}

}  // namespace picker
