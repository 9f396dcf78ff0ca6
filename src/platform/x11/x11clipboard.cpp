#include "x11clipboard.h"

#include <xcb/xcb.h>

#include <QClipboard>
#include <QGuiApplication>
#include <cstdlib>
#include <cstring>

#include "base/errors.h"
#include "platform/x11/x11connection.h"

namespace picker {

namespace {

// True when this client now owns the CLIPBOARD selection. X gives no answer to a change
// of owner: the toolkit sets it and carries on, so ask the server who holds it. Every
// window a client creates has an id from the client's own range.
bool OwnsClipboard(xcb_connection_t* connection) {
  const xcb_atom_t clipboard = InternAtom(connection, "CLIPBOARD", true);
  if (clipboard == XCB_ATOM_NONE) return false;
  auto ownerCookie = xcb_get_selection_owner(connection, clipboard);
  xcb_get_selection_owner_reply_t* owner =
      xcb_get_selection_owner_reply(connection, ownerCookie, nullptr);
  if (!owner) return false;
  const xcb_setup_t* setup = xcb_get_setup(connection);
  const bool ours = owner->owner != XCB_NONE &&
                    (owner->owner & ~setup->resource_id_mask) == setup->resource_id_base;
  std::free(owner);
  return ours;
}

}  // namespace

void X11Clipboard::SetText(const std::string& text) {
  QClipboard* clipboard = QGuiApplication::clipboard();
  if (!clipboard) throw Exception("Cannot open clipboard");
  clipboard->setText(QString::fromStdString(text), QClipboard::Clipboard);
  if (xcb_connection_t* connection = X11Connection()) {
    if (!OwnsClipboard(connection)) throw Exception("Cannot open clipboard");
  }
}

}  // namespace picker
