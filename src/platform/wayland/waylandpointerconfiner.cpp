#include "platform/wayland/waylandpointerconfiner.h"

#include <qpa/qplatformnativeinterface.h>
#include <wayland-client.h>

#include <QGuiApplication>
#include <QWidget>
#include <QWindow>
#include <cstring>

#include "pointer-constraints-unstable-v1-client-protocol.h"

namespace picker {

namespace {

struct Globals {
  wl_compositor* compositor = nullptr;
  wl_seat* seat = nullptr;
  zwp_pointer_constraints_v1* constraints = nullptr;
};

void Global(void* data, wl_registry* registry, uint32_t name, const char* interface,
            uint32_t version) {
  auto* globals = static_cast<Globals*>(data);
  (void)version;
  if (std::strcmp(interface, wl_compositor_interface.name) == 0 && !globals->compositor) {
    globals->compositor =
        static_cast<wl_compositor*>(wl_registry_bind(registry, name, &wl_compositor_interface, 1));
  } else if (std::strcmp(interface, wl_seat_interface.name) == 0 && !globals->seat) {
    globals->seat = static_cast<wl_seat*>(wl_registry_bind(registry, name, &wl_seat_interface, 1));
  } else if (std::strcmp(interface, zwp_pointer_constraints_v1_interface.name) == 0) {
    globals->constraints = static_cast<zwp_pointer_constraints_v1*>(
        wl_registry_bind(registry, name, &zwp_pointer_constraints_v1_interface, 1));
  }
}

void GlobalRemove(void*, wl_registry*, uint32_t) {}

const wl_registry_listener kRegistryListener = {Global, GlobalRemove};

}  // namespace

WaylandPointerConfiner::~WaylandPointerConfiner() {
  Release();
  if (pointer_) wl_pointer_destroy(pointer_);
  if (constraints_) zwp_pointer_constraints_v1_destroy(constraints_);
  if (seat_) wl_seat_destroy(seat_);
  if (compositor_) wl_compositor_destroy(compositor_);
  if (registry_) wl_registry_destroy(registry_);
  if (queue_) wl_event_queue_destroy(queue_);
}

bool WaylandPointerConfiner::Connect() {
  if (tried_) return constraints_ && pointer_;
  tried_ = true;
  QPlatformNativeInterface* native = QGuiApplication::platformNativeInterface();
  if (!native) return false;
  display_ = static_cast<wl_display*>(native->nativeResourceForIntegration("wl_display"));
  if (!display_) return false;
  // Our objects live on a queue of our own, so that Qt never dispatches their events.
  queue_ = wl_display_create_queue(display_);
  auto* wrapper = static_cast<wl_display*>(wl_proxy_create_wrapper(display_));
  wl_proxy_set_queue(reinterpret_cast<wl_proxy*>(wrapper), queue_);
  registry_ = wl_display_get_registry(wrapper);
  wl_proxy_wrapper_destroy(wrapper);
  Globals globals;
  wl_registry_add_listener(registry_, &kRegistryListener, &globals);
  wl_display_roundtrip_queue(display_, queue_);
  compositor_ = globals.compositor;
  seat_ = globals.seat;
  constraints_ = globals.constraints;
  if (seat_) pointer_ = wl_seat_get_pointer(seat_);
  wl_display_roundtrip_queue(display_, queue_);
  return constraints_ && pointer_ && compositor_;
}

bool WaylandPointerConfiner::Confine(QWidget* control) {
  if (!control || !Connect()) return false;
  Release();
  // A native child widget is a surface of its own (a subsurface); others are drawn on
  // the surface of their nearest native ancestor.
  QWidget* host = control->internalWinId() ? control : control->nativeParentWidget();
  QWindow* window = host ? host->windowHandle() : nullptr;
  if (!window) return false;
  auto* surface = static_cast<wl_surface*>(
      QGuiApplication::platformNativeInterface()->nativeResourceForWindow("surface", window));
  if (!surface) return false;
  QPoint offset = control->mapTo(host, QPoint(0, 0));
  if (host->isWindow())
    offset += QPoint(window->frameMargins().left(), window->frameMargins().top());
  wl_region* region = wl_compositor_create_region(compositor_);
  wl_region_add(region, offset.x(), offset.y(), control->width(), control->height());
  confined_ = zwp_pointer_constraints_v1_confine_pointer(
      constraints_, surface, pointer_, region, ZWP_POINTER_CONSTRAINTS_V1_LIFETIME_ONESHOT);
  wl_region_destroy(region);
  wl_display_flush(display_);
  return true;
}

void WaylandPointerConfiner::Release() {
  if (!confined_) return;
  zwp_confined_pointer_v1_destroy(confined_);
  confined_ = nullptr;
  // Drop the events that came for our objects meanwhile (pointer moves, confinement).
  wl_display_dispatch_queue_pending(display_, queue_);
  wl_display_flush(display_);
}

}  // namespace picker
