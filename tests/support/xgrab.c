/* Holds the X pointer the way another program would (an active grab), for tests of a
 * program that must then be refused its own grab. Prints "held" once the grab is in
 * place and keeps it until its standard input closes. */
#include <stdio.h>
#include <stdlib.h>
#include <unistd.h>
#include <xcb/xcb.h>

int main(void) {
  xcb_connection_t* c = xcb_connect(NULL, NULL);
  if (xcb_connection_has_error(c)) {
    fprintf(stderr, "xgrab: no X server\n");
    return 1;
  }
  xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
  xcb_window_t window = xcb_generate_id(c);
  const uint32_t values[] = {1};
  xcb_create_window(c, XCB_COPY_FROM_PARENT, window, screen->root, 0, 0, 1, 1, 0,
                    XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, XCB_CW_OVERRIDE_REDIRECT,
                    values);
  xcb_map_window(c, window);
  for (int attempt = 0; attempt < 200; ++attempt) {
    xcb_grab_pointer_reply_t* reply = xcb_grab_pointer_reply(
        c,
        xcb_grab_pointer(c, 0, window, XCB_EVENT_MASK_BUTTON_PRESS, XCB_GRAB_MODE_ASYNC,
                         XCB_GRAB_MODE_ASYNC, XCB_NONE, XCB_NONE, XCB_CURRENT_TIME),
        NULL);
    const int held = reply && reply->status == XCB_GRAB_STATUS_SUCCESS;
    free(reply);
    if (held) {
      printf("held\n");
      fflush(stdout);
      char buffer[64];
      while (read(0, buffer, sizeof buffer) > 0) {
      }
      xcb_disconnect(c);
      return 0;
    }
    usleep(10000);
  }
  fprintf(stderr, "xgrab: the pointer could not be grabbed\n");
  return 1;
}
