/* A pointer for a compositor that has no input devices: reads one command a line from
 * standard input and answers "ok" once the compositor has seen it.
 *   move X Y     absolute motion to the layout point (X, Y)
 *   rel DX DY    relative motion
 *   down [B]     press button B (272 = left, 273 = right; left by default)
 *   up [B]       release it
 *   wheel N      turn the wheel N notches (positive: toward the user, as wl_pointer counts)
 * Usage: vpointer WIDTH HEIGHT (the extent of the layout for absolute motion). */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include <wayland-client.h>

#include "wlr-virtual-pointer-unstable-v1-client-protocol.h"

static struct zwlr_virtual_pointer_manager_v1* manager;
static struct wl_seat* seat;

static void global(void* data, struct wl_registry* registry, uint32_t name, const char* interface,
                   uint32_t version) {
  (void)data;
  (void)version;
  if (strcmp(interface, zwlr_virtual_pointer_manager_v1_interface.name) == 0) {
    manager = wl_registry_bind(registry, name, &zwlr_virtual_pointer_manager_v1_interface, 1);
  } else if (strcmp(interface, wl_seat_interface.name) == 0 && !seat) {
    seat = wl_registry_bind(registry, name, &wl_seat_interface, 1);
  }
}

static void global_remove(void* data, struct wl_registry* registry, uint32_t name) {
  (void)data;
  (void)registry;
  (void)name;
}

static const struct wl_registry_listener registry_listener = {global, global_remove};

static uint32_t now_ms(void) {
  struct timespec ts;
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return (uint32_t)(ts.tv_sec * 1000 + ts.tv_nsec / 1000000);
}

int main(int argc, char** argv) {
  if (argc != 3) {
    fprintf(stderr, "usage: vpointer WIDTH HEIGHT\n");
    return 2;
  }
  const uint32_t width = (uint32_t)atoi(argv[1]), height = (uint32_t)atoi(argv[2]);
  struct wl_display* display = wl_display_connect(NULL);
  if (!display) {
    fprintf(stderr, "vpointer: no Wayland display\n");
    return 1;
  }
  struct wl_registry* registry = wl_display_get_registry(display);
  wl_registry_add_listener(registry, &registry_listener, NULL);
  wl_display_roundtrip(display);
  if (!manager) {
    fprintf(stderr, "vpointer: the compositor offers no virtual pointer\n");
    return 1;
  }
  struct zwlr_virtual_pointer_v1* pointer =
      zwlr_virtual_pointer_manager_v1_create_virtual_pointer(manager, seat);
  wl_display_roundtrip(display);
  printf("ready\n");
  fflush(stdout);

  char line[256];
  while (fgets(line, sizeof line, stdin)) {
    char verb[16] = "";
    int a = 0, b = 0;
    const int n = sscanf(line, "%15s %d %d", verb, &a, &b);
    if (n < 1) continue;
    if (strcmp(verb, "move") == 0 && n == 3) {
      zwlr_virtual_pointer_v1_motion_absolute(pointer, now_ms(), (uint32_t)a, (uint32_t)b, width,
                                              height);
    } else if (strcmp(verb, "rel") == 0 && n == 3) {
      zwlr_virtual_pointer_v1_motion(pointer, now_ms(), wl_fixed_from_int(a), wl_fixed_from_int(b));
    } else if (strcmp(verb, "wheel") == 0 && n == 2) {
      // One notch of a mouse wheel scrolls 15 units.
      zwlr_virtual_pointer_v1_axis_source(pointer, WL_POINTER_AXIS_SOURCE_WHEEL);
      zwlr_virtual_pointer_v1_axis_discrete(pointer, now_ms(), WL_POINTER_AXIS_VERTICAL_SCROLL,
                                            wl_fixed_from_int(15 * a), a);
    } else if (strcmp(verb, "down") == 0 || strcmp(verb, "up") == 0) {
      const uint32_t button = n >= 2 ? (uint32_t)a : 272;
      zwlr_virtual_pointer_v1_button(pointer, now_ms(), button,
                                     strcmp(verb, "down") == 0 ? WL_POINTER_BUTTON_STATE_PRESSED
                                                               : WL_POINTER_BUTTON_STATE_RELEASED);
    } else {
      printf("error\n");
      fflush(stdout);
      continue;
    }
    zwlr_virtual_pointer_v1_frame(pointer);
    if (wl_display_roundtrip(display) < 0) return 1;
    printf("ok\n");
    fflush(stdout);
  }
  zwlr_virtual_pointer_v1_destroy(pointer);
  wl_display_roundtrip(display);
  wl_display_disconnect(display);
  return 0;
}
