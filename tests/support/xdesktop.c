/* A desktop window, as a file manager draws one over the root: the whole screen tiled
 * with one-pixel columns in two colours, for window managers whose compositor paints a
 * background of its own over the root window's. Usage: xdesktop RRGGBB RRGGBB (the even
 * columns' colour, then the odd ones'). Prints "mapped" once the window is mapped and
 * keeps it until its standard input closes. */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>
#include <xcb/xcb.h>

static xcb_atom_t atom(xcb_connection_t* c, const char* name) {
  xcb_intern_atom_reply_t* reply =
      xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, (uint16_t)strlen(name), name), NULL);
  const xcb_atom_t value = reply ? reply->atom : XCB_ATOM_NONE;
  free(reply);
  return value;
}

static const xcb_visualtype_t* root_visual(const xcb_screen_t* screen) {
  for (xcb_depth_iterator_t d = xcb_screen_allowed_depths_iterator(screen); d.rem;
       xcb_depth_next(&d)) {
    for (xcb_visualtype_iterator_t v = xcb_depth_visuals_iterator(d.data); v.rem;
         xcb_visualtype_next(&v)) {
      if (v.data->visual_id == screen->root_visual) return v.data;
    }
  }
  return NULL;
}

/* An 8-bit channel placed in a true-colour visual's mask. */
static uint32_t channel(uint32_t value, uint32_t mask) {
  int shift = 0;
  while (mask && !(mask & 1u << shift)) ++shift;
  int bits = 0;
  while (mask & 1u << (shift + bits)) ++bits;
  return (bits >= 8 ? value << (bits - 8) : value >> (8 - bits)) << shift;
}

static int parse_colour(const char* text, uint32_t* rgb) {
  char* end = NULL;
  const unsigned long value = strtoul(text, &end, 16);
  if (strlen(text) != 6 || *end != '\0') return 0;
  *rgb = (uint32_t)value;
  return 1;
}

int main(int argc, char** argv) {
  uint32_t colours[2];
  if (argc != 3 || !parse_colour(argv[1], &colours[0]) || !parse_colour(argv[2], &colours[1])) {
    fprintf(stderr, "usage: xdesktop RRGGBB RRGGBB\n");
    return 2;
  }
  xcb_connection_t* c = xcb_connect(NULL, NULL);
  if (xcb_connection_has_error(c)) {
    fprintf(stderr, "xdesktop: no X server\n");
    return 1;
  }
  xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
  const xcb_visualtype_t* visual = root_visual(screen);
  if (!visual || visual->_class != XCB_VISUAL_CLASS_TRUE_COLOR) {
    fprintf(stderr, "xdesktop: the screen is not true colour\n");
    return 1;
  }
  /* The tile: two pixels wide, one per column colour; the server repeats it. */
  xcb_pixmap_t tile = xcb_generate_id(c);
  xcb_create_pixmap(c, screen->root_depth, tile, screen->root, 2, 1);
  xcb_gcontext_t gc = xcb_generate_id(c);
  xcb_create_gc(c, gc, tile, 0, NULL);
  for (int column = 0; column < 2; ++column) {
    const uint32_t rgb = colours[column];
    const uint32_t pixel = channel(rgb >> 16 & 0xFF, visual->red_mask) |
                           channel(rgb >> 8 & 0xFF, visual->green_mask) |
                           channel(rgb & 0xFF, visual->blue_mask);
    xcb_change_gc(c, gc, XCB_GC_FOREGROUND, &pixel);
    const xcb_rectangle_t one = {(int16_t)column, 0, 1, 1};
    xcb_poly_fill_rectangle(c, tile, gc, 1, &one);
  }
  xcb_window_t window = xcb_generate_id(c);
  const uint32_t values[] = {tile, XCB_EVENT_MASK_STRUCTURE_NOTIFY};
  xcb_create_window(c, XCB_COPY_FROM_PARENT, window, screen->root, 0, 0, screen->width_in_pixels,
                    screen->height_in_pixels, 0, XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual,
                    XCB_CW_BACK_PIXMAP | XCB_CW_EVENT_MASK, values);
  /* The desktop type: kept below every other window, without a frame, not in the work
   * area's way; it takes no focus. */
  const xcb_atom_t desktop = atom(c, "_NET_WM_WINDOW_TYPE_DESKTOP");
  xcb_change_property(c, XCB_PROP_MODE_REPLACE, window, atom(c, "_NET_WM_WINDOW_TYPE"),
                      XCB_ATOM_ATOM, 32, 1, &desktop);
  const uint32_t hints[9] = {1 /* input given */, 0 /* no input */};
  xcb_change_property(c, XCB_PROP_MODE_REPLACE, window, XCB_ATOM_WM_HINTS, XCB_ATOM_WM_HINTS, 32, 9,
                      hints);
  const char name[] = "picker-test-desktop";
  xcb_change_property(c, XCB_PROP_MODE_REPLACE, window, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8,
                      sizeof name - 1, name);
  xcb_map_window(c, window);
  xcb_flush(c);
  xcb_generic_event_t* event;
  while ((event = xcb_wait_for_event(c))) {
    const int mapped = (event->response_type & 0x7F) == XCB_MAP_NOTIFY;
    free(event);
    if (mapped) break;
  }
  if (!event) {
    fprintf(stderr, "xdesktop: the X server closed the connection\n");
    return 1;
  }
  printf("mapped\n");
  fflush(stdout);
  char buffer[64];
  while (read(0, buffer, sizeof buffer) > 0) {
  }
  xcb_disconnect(c);
  return 0;
}
