// Holds the pointer inside a control of ours on a Wayland compositor, through the
// compositor's pointer constraints (zwp_pointer_constraints_v1): Qt offers none itself.
#pragma once

#include "platform/services.h"

struct wl_display;
struct wl_event_queue;
struct wl_registry;
struct wl_compositor;
struct wl_seat;
struct wl_pointer;
struct zwp_pointer_constraints_v1;
struct zwp_confined_pointer_v1;

namespace picker {

class WaylandPointerConfiner : public PointerConfiner {
 public:
  WaylandPointerConfiner() = default;
  WaylandPointerConfiner(const WaylandPointerConfiner&) = delete;
  WaylandPointerConfiner& operator=(const WaylandPointerConfiner&) = delete;
  ~WaylandPointerConfiner() override;

  // The compositor confines the pointer to a region of the window's own surface, and only
  // while that surface has the pointer: a child surface would take the pointer from it,
  // so the control stays part of its window.
  void MakeConfinable(QWidget* control) override { (void)control; }
  // False when the compositor offers no constraints.
  bool Confine(QWidget* control) override;
  void Release() override;

 private:
  // Binds the compositor's objects on a queue of our own, once.
  bool Connect();

  bool tried_ = false;
  wl_display* display_ = nullptr;
  wl_event_queue* queue_ = nullptr;
  wl_registry* registry_ = nullptr;
  wl_compositor* compositor_ = nullptr;
  wl_seat* seat_ = nullptr;
  wl_pointer* pointer_ = nullptr;
  zwp_pointer_constraints_v1* constraints_ = nullptr;
  zwp_confined_pointer_v1* confined_ = nullptr;
};

}  // namespace picker
