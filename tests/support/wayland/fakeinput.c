/* Pointer and keyboard for KWin, whose fake-input protocol drives the seat of a headless
 * session: reads one command a line from standard input and answers "ok" once the
 * compositor has seen it.
 *   move X Y     absolute motion to the layout point (X, Y)
 *   rel DX DY    relative motion
 *   down [B]     press button B (272 = left, 273 = right; left by default)
 *   up [B]       release it
 *   press K      press the key with evdev code K
 *   release K    release it
 *   wheel N      turn the wheel N notches (positive: toward the user, as wl_pointer counts)
 * KWin offers the protocol only to privileged programs, or to every program when started
 * with KWIN_WAYLAND_NO_PERMISSION_CHECKS=1. Usage: fakeinput */
#include <stdio.h>
#include <string.h>
#include <wayland-client.h>

#include "fake-input-client-protocol.h"

static struct org_kde_kwin_fake_input* input;

static void global(void* data, struct wl_registry* registry, uint32_t name, const char* interface,
                   uint32_t version) {
  (void)data;
  if (strcmp(interface, org_kde_kwin_fake_input_interface.name) == 0 && version >= 4) {
    input = wl_registry_bind(registry, name, &org_kde_kwin_fake_input_interface, 4);
  }
}

static void global_remove(void* data, struct wl_registry* registry, uint32_t name) {
  (void)data;
  (void)registry;
  (void)name;
}

static const struct wl_registry_listener registry_listener = {global, global_remove};

int main(void) {
  struct wl_display* display = wl_display_connect(NULL);
  if (!display) {
    fprintf(stderr, "fakeinput: no Wayland display\n");
    return 1;
  }
  struct wl_registry* registry = wl_display_get_registry(display);
  wl_registry_add_listener(registry, &registry_listener, NULL);
  wl_display_roundtrip(display);
  if (!input) {
    fprintf(stderr, "fakeinput: the compositor offers no fake input (version 4)\n");
    return 1;
  }
  org_kde_kwin_fake_input_authenticate(input, "picker tests", "drives the session under test");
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
      org_kde_kwin_fake_input_pointer_motion_absolute(input, wl_fixed_from_int(a),
                                                      wl_fixed_from_int(b));
    } else if (strcmp(verb, "rel") == 0 && n == 3) {
      org_kde_kwin_fake_input_pointer_motion(input, wl_fixed_from_int(a), wl_fixed_from_int(b));
    } else if (strcmp(verb, "down") == 0 || strcmp(verb, "up") == 0) {
      const uint32_t button = n >= 2 ? (uint32_t)a : 272;
      org_kde_kwin_fake_input_button(input, button,
                                     strcmp(verb, "down") == 0 ? WL_POINTER_BUTTON_STATE_PRESSED
                                                               : WL_POINTER_BUTTON_STATE_RELEASED);
    } else if (strcmp(verb, "wheel") == 0 && n == 2) {
      // One notch of a mouse wheel scrolls 15 units (KWin makes it a notch for clients).
      org_kde_kwin_fake_input_axis(input, WL_POINTER_AXIS_VERTICAL_SCROLL,
                                   wl_fixed_from_int(15 * a));
    } else if ((strcmp(verb, "press") == 0 || strcmp(verb, "release") == 0) && n == 2) {
      org_kde_kwin_fake_input_keyboard_key(input, (uint32_t)a,
                                           strcmp(verb, "press") == 0
                                               ? WL_KEYBOARD_KEY_STATE_PRESSED
                                               : WL_KEYBOARD_KEY_STATE_RELEASED);
    } else {
      printf("error\n");
      fflush(stdout);
      continue;
    }
    if (wl_display_roundtrip(display) < 0) return 1;
    printf("ok\n");
    fflush(stdout);
  }
  wl_display_disconnect(display);
  return 0;
}
