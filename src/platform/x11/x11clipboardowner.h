// Who holds the X11 clipboard.
#pragma once

namespace picker {

// True when this program owns the CLIPBOARD selection now. X gives no answer to a change
// of owner: the toolkit sets it and carries on, so the server is asked who holds it.
// False without an X connection.
bool OwnsX11Clipboard();

}  // namespace picker
