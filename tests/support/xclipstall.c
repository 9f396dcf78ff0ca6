/* Owns an X selection (the first argument: CLIPBOARD or PRIMARY) and answers a request
 * for its targets (TARGETS and UTF8_STRING), then fails the request for the text: with
 * "stall" as the second argument it never answers it, with "die" it ends at once, without
 * an answer. An owner that looks alive to a reader's check and then hangs or crashes.
 * Prints "owned" once it owns the selection, then one line per request: "request TARGET".
 * Keeps the selection until its standard input closes. */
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

static void report(xcb_connection_t* c, xcb_atom_t target) {
  xcb_get_atom_name_reply_t* name = xcb_get_atom_name_reply(c, xcb_get_atom_name(c, target), NULL);
  printf("request %.*s\n", name ? xcb_get_atom_name_name_length(name) : 0,
         name ? xcb_get_atom_name_name(name) : "");
  fflush(stdout);
  free(name);
}

/* Hands the requestor our list of targets and tells it so. */
static void answer_targets(xcb_connection_t* c, const xcb_selection_request_event_t* request,
                           xcb_atom_t targets, xcb_atom_t utf8) {
  const xcb_atom_t offered[] = {targets, utf8};
  xcb_change_property(c, XCB_PROP_MODE_REPLACE, request->requestor, request->property,
                      XCB_ATOM_ATOM, 32, 2, offered);
  xcb_selection_notify_event_t notify;
  memset(&notify, 0, sizeof notify);
  notify.response_type = XCB_SELECTION_NOTIFY;
  notify.time = request->time;
  notify.requestor = request->requestor;
  notify.selection = request->selection;
  notify.target = request->target;
  notify.property = request->property;
  xcb_send_event(c, 0, request->requestor, XCB_EVENT_MASK_NO_EVENT, (const char*)&notify);
  xcb_flush(c);
}

int main(int argc, char** argv) {
  if (argc != 3 || (strcmp(argv[2], "stall") != 0 && strcmp(argv[2], "die") != 0)) {
    fprintf(stderr, "usage: xclipstall CLIPBOARD|PRIMARY stall|die\n");
    return 2;
  }
  const int dies = strcmp(argv[2], "die") == 0;
  xcb_connection_t* c = xcb_connect(NULL, NULL);
  if (xcb_connection_has_error(c)) {
    fprintf(stderr, "xclipstall: no X server\n");
    return 1;
  }
  xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
  xcb_window_t window = xcb_generate_id(c);
  xcb_create_window(c, XCB_COPY_FROM_PARENT, window, screen->root, 0, 0, 1, 1, 0,
                    XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, 0, NULL);
  const xcb_atom_t selection = intern(c, argv[1]);
  const xcb_atom_t targets = intern(c, "TARGETS");
  const xcb_atom_t utf8 = intern(c, "UTF8_STRING");
  xcb_set_selection_owner(c, window, selection, XCB_CURRENT_TIME);
  xcb_get_selection_owner_reply_t* owner =
      xcb_get_selection_owner_reply(c, xcb_get_selection_owner(c, selection), NULL);
  if (!owner || owner->owner != window) {
    fprintf(stderr, "xclipstall: the selection %s could not be taken\n", argv[1]);
    return 1;
  }
  free(owner);
  printf("owned\n");
  fflush(stdout);
  struct pollfd fds[2] = {{0, POLLIN, 0}, {xcb_get_file_descriptor(c), POLLIN, 0}};
  for (;;) {
    xcb_generic_event_t* event;
    while ((event = xcb_poll_for_event(c)) != NULL) {
      if ((event->response_type & 0x7f) == XCB_SELECTION_REQUEST) {
        const xcb_selection_request_event_t* request = (const xcb_selection_request_event_t*)event;
        report(c, request->target);
        if (request->target == targets) {
          answer_targets(c, request, targets, utf8);
        } else if (dies) {
          _exit(0);
        }
      }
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
