/* A keyboard for a compositor that has no input devices, kept for a whole test: reads one
 * command a line from standard input and answers "ok" once the compositor has seen it.
 *   down CODE    press the key of evdev code CODE (it stays down until "up")
 *   up CODE      release it
 * A one-shot typing tool removes its keyboard from the seat when it exits, which a
 * compositor may treat as the release of every key it held; this one keeps its keyboard
 * until its input ends, so a modifier can stay down over a drag.
 * Usage: vkeyboard (US layout). */
#define _GNU_SOURCE
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/mman.h>
#include <time.h>
#include <unistd.h>
#include <wayland-client.h>
#include <xkbcommon/xkbcommon.h>

#include "held-keys-client-protocol.h"

static struct zwp_virtual_keyboard_manager_v1* manager;
static struct wl_seat* seat;

static void global(void* data, struct wl_registry* registry, uint32_t name, const char* interface,
                   uint32_t version) {
  (void)data;
  (void)version;
  if (strcmp(interface, zwp_virtual_keyboard_manager_v1_interface.name) == 0) {
    manager = wl_registry_bind(registry, name, &zwp_virtual_keyboard_manager_v1_interface, 1);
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

/* Hands the compositor the keymap as a file, with its terminating NUL. */
static int send_keymap(struct zwp_virtual_keyboard_v1* keyboard, struct xkb_keymap* keymap) {
  char* text = xkb_keymap_get_as_string(keymap, XKB_KEYMAP_FORMAT_TEXT_V1);
  if (!text) return -1;
  const size_t size = strlen(text) + 1;
  const int fd = memfd_create("vkeyboard-keymap", MFD_CLOEXEC);
  const int written = fd >= 0 && write(fd, text, size) == (ssize_t)size;
  free(text);
  if (!written) return -1;
  zwp_virtual_keyboard_v1_keymap(keyboard, WL_KEYBOARD_KEYMAP_FORMAT_XKB_V1, fd, (uint32_t)size);
  close(fd);
  return 0;
}

int main(void) {
  struct wl_display* display = wl_display_connect(NULL);
  if (!display) {
    fprintf(stderr, "vkeyboard: no Wayland display\n");
    return 1;
  }
  struct wl_registry* registry = wl_display_get_registry(display);
  wl_registry_add_listener(registry, &registry_listener, NULL);
  wl_display_roundtrip(display);
  if (!manager || !seat) {
    fprintf(stderr, "vkeyboard: the compositor offers no virtual keyboard\n");
    return 1;
  }
  struct xkb_context* context = xkb_context_new(XKB_CONTEXT_NO_FLAGS);
  const struct xkb_rule_names names = {"evdev", "pc105", "us", "", ""};
  struct xkb_keymap* keymap =
      context ? xkb_keymap_new_from_names(context, &names, XKB_KEYMAP_COMPILE_NO_FLAGS) : NULL;
  if (!keymap) {
    fprintf(stderr, "vkeyboard: no US keymap (xkb-data)\n");
    return 1;
  }
  struct xkb_state* state = xkb_state_new(keymap);
  struct zwp_virtual_keyboard_v1* keyboard =
      zwp_virtual_keyboard_manager_v1_create_virtual_keyboard(manager, seat);
  if (send_keymap(keyboard, keymap) < 0) {
    fprintf(stderr, "vkeyboard: the keymap could not be handed over\n");
    return 1;
  }
  if (wl_display_roundtrip(display) < 0) return 1;
  printf("ready\n");
  fflush(stdout);

  char line[256];
  while (fgets(line, sizeof line, stdin)) {
    char verb[16] = "";
    int code = 0;
    if (sscanf(line, "%15s %d", verb, &code) != 2 || code <= 0 ||
        (strcmp(verb, "down") != 0 && strcmp(verb, "up") != 0)) {
      printf("error\n");
      fflush(stdout);
      continue;
    }
    const int down = strcmp(verb, "down") == 0;
    zwp_virtual_keyboard_v1_key(
        keyboard, now_ms(), (uint32_t)code,
        down ? WL_KEYBOARD_KEY_STATE_PRESSED : WL_KEYBOARD_KEY_STATE_RELEASED);
    // The modifiers follow the key, as a hardware keyboard's do (xkb codes are evdev + 8).
    xkb_state_update_key(state, (xkb_keycode_t)code + 8, down ? XKB_KEY_DOWN : XKB_KEY_UP);
    zwp_virtual_keyboard_v1_modifiers(
        keyboard, xkb_state_serialize_mods(state, XKB_STATE_MODS_DEPRESSED),
        xkb_state_serialize_mods(state, XKB_STATE_MODS_LATCHED),
        xkb_state_serialize_mods(state, XKB_STATE_MODS_LOCKED),
        xkb_state_serialize_layout(state, XKB_STATE_LAYOUT_EFFECTIVE));
    if (wl_display_roundtrip(display) < 0) return 1;
    printf("ok\n");
    fflush(stdout);
  }
  zwp_virtual_keyboard_v1_destroy(keyboard);
  wl_display_roundtrip(display);
  wl_display_disconnect(display);
  return 0;
}
