#include "x11selectionprobe.h"

#include <poll.h>

#include <cstring>

#include "platform/x11/x11connection.h"

namespace picker {

namespace {

// Waits for the owner's SelectionNotify to `window` until `deadline`.
bool NotifiedBefore(xcb_connection_t* connection, xcb_window_t window,
                    std::chrono::steady_clock::time_point deadline) {
  for (;;) {
    while (xcb_generic_event_t* event = xcb_poll_for_event(connection)) {
      const bool notify =
          (event->response_type & 0x7f) == XCB_SELECTION_NOTIFY &&
          reinterpret_cast<xcb_selection_notify_event_t*>(event)->requestor == window;
      std::free(event);
      if (notify) return true;
    }
    if (xcb_connection_has_error(connection)) return false;
    const auto left =
        std::chrono::ceil<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) return false;
    pollfd fd{xcb_get_file_descriptor(connection), POLLIN, 0};
    poll(&fd, 1, static_cast<int>(left.count()));
  }
}

}  // namespace

bool X11SelectionOwnerAnswers(const char* selection, std::chrono::milliseconds bound) {
  const auto deadline = std::chrono::steady_clock::now() + bound;
  xcb_connection_t* qt = X11Connection();
  if (!qt) return true;
  const xcb_atom_t selectionAtom = InternAtom(qt, selection, true);
  if (selectionAtom == XCB_ATOM_NONE) return true;  // never named, so never owned
  const XcbReply<xcb_get_selection_owner_reply_t> owner(
      xcb_get_selection_owner_reply(qt, xcb_get_selection_owner(qt, selectionAtom), nullptr));
  if (!owner || owner->owner == XCB_NONE) return true;
  // This program answers only from the event loop, which waits here; the toolkit reads
  // its own selection without asking the server.
  const xcb_setup_t* setup = xcb_get_setup(qt);
  if ((owner->owner & ~setup->resource_id_mask) == setup->resource_id_base) return true;

  xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
  if (xcb_connection_has_error(connection)) {
    xcb_disconnect(connection);
    return true;
  }
  const xcb_window_t window = xcb_generate_id(connection);
  xcb_create_window(connection, XCB_COPY_FROM_PARENT, window, DefaultScreen(connection)->root, 0, 0,
                    1, 1, 0, XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, 0, nullptr);
  xcb_convert_selection(connection, window, selectionAtom, InternAtom(connection, "TARGETS"),
                        InternAtom(connection, "_PICKER_SELECTION_PROBE"), XCB_CURRENT_TIME);
  xcb_flush(connection);
  const bool answered = NotifiedBefore(connection, window, deadline);
  xcb_disconnect(connection);
  return answered;
}

bool X11PasteSourceAnswers(PasteSource source) {
  constexpr std::chrono::milliseconds kBound{500};
  return X11SelectionOwnerAnswers(source == PasteSource::kClipboard ? "CLIPBOARD" : "PRIMARY",
                                  kBound);
}

}  // namespace picker
