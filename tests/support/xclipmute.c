/* Owns an X selection (CLIPBOARD, or the one named by the first argument) and never
 * answers a request for it: an owner that hangs. Prints "owned" once it owns the
 * selection, then one line per request it leaves unanswered: "request TARGET from NAME"
 * (NAME: the requesting window's WM_NAME, empty without one). Keeps the selection until
 * its standard input closes. */
#include <poll.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>
#include <xcb/xcb.h>

static xcb_atom_t intern(xcb_connection_t* c, const char* name) {
  xcb_intern_atom_reply_t* reply =
      xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, (uint16_t)strlen(name), name), NULL);
  xcb_atom_t atom = reply ? reply->atom : XCB_ATOM_NONE;
  free(reply);
  return atom;
}

static void report(xcb_connection_t* c, const xcb_selection_request_event_t* request) {
  xcb_get_atom_name_reply_t* target =
      xcb_get_atom_name_reply(c, xcb_get_atom_name(c, request->target), NULL);
  xcb_get_property_reply_t* name =
      xcb_get_property_reply(c,
                             xcb_get_property(c, 0, request->requestor, XCB_ATOM_WM_NAME,
                                              XCB_GET_PROPERTY_TYPE_ANY, 0, 256),
                             NULL);
  printf("request %.*s from %.*s\n", target ? xcb_get_atom_name_name_length(target) : 0,
         target ? xcb_get_atom_name_name(target) : "",
         name ? xcb_get_property_value_length(name) : 0,
         name ? (const char*)xcb_get_property_value(name) : "");
  fflush(stdout);
  free(target);
  free(name);
}

int main(int argc, char** argv) {
  const char* selection = argc > 1 ? argv[1] : "CLIPBOARD";
  xcb_connection_t* c = xcb_connect(NULL, NULL);
  if (xcb_connection_has_error(c)) {
    fprintf(stderr, "xclipmute: no X server\n");
    return 1;
  }
  xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
  xcb_window_t window = xcb_generate_id(c);
  xcb_create_window(c, XCB_COPY_FROM_PARENT, window, screen->root, 0, 0, 1, 1, 0,
                    XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, 0, NULL);
  const xcb_atom_t atom = intern(c, selection);
  xcb_set_selection_owner(c, window, atom, XCB_CURRENT_TIME);
  xcb_get_selection_owner_reply_t* owner =
      xcb_get_selection_owner_reply(c, xcb_get_selection_owner(c, atom), NULL);
  if (!owner || owner->owner != window) {
    fprintf(stderr, "xclipmute: the selection %s could not be taken\n", selection);
    return 1;
  }
  free(owner);
  printf("owned\n");
  fflush(stdout);
  struct pollfd fds[2] = {{0, POLLIN, 0}, {xcb_get_file_descriptor(c), POLLIN, 0}};
  for (;;) {
    xcb_generic_event_t* event;
    while ((event = xcb_poll_for_event(c)) != NULL) {
      if ((event->response_type & 0x7f) == XCB_SELECTION_REQUEST)
        report(c, (const xcb_selection_request_event_t*)event);
      free(event);
    }
    if (xcb_connection_has_error(c)) return 1;
    if (poll(fds, 2, -1) < 0) return 1;
    if (fds[0].revents) {
      char buffer[64];
      if (read(0, buffer, sizeof buffer) <= 0) break;
    }
  }
  xcb_disconnect(c);
  return 0;
}
