// A Wayland connection of the picker's own (to the compositor of $WAYLAND_DISPLAY, also
// from a program running through XWayland), with the compositor's outputs, their names
// and their places in the layout. The capture sources connect through it when a pick
// starts and let it go when the capture is done.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/outputmatch.h"

struct wl_display;
struct wl_output;
struct wl_registry;
struct zxdg_output_manager_v1;
struct zxdg_output_v1;

namespace picker {

using WaylandClock = std::chrono::steady_clock;

struct WaylandOutput {
  wl_output* output = nullptr;
  zxdg_output_v1* described = nullptr;
  NamedPlace place;  // wl_output tells neither name nor place reliably (wlroots puts every
                     // output at 0,0): xdg-output tells both
};

class WaylandOutputs {
 public:
  WaylandOutputs() = default;
  WaylandOutputs(const WaylandOutputs&) = delete;
  WaylandOutputs& operator=(const WaylandOutputs&) = delete;
  ~WaylandOutputs();

  // Offered every global that is not an output, so that a source binds what it needs.
  using Global = std::function<void(wl_registry* registry, uint32_t name, const char* interface,
                                    uint32_t version)>;
  // Connects and learns the outputs by `deadline`; the reason, for the user, when not.
  std::string Connect(WaylandClock::time_point deadline, Global global = {});

  wl_display* Display() const { return display_; }
  const std::vector<std::unique_ptr<WaylandOutput>>& Outputs() const { return outputs_; }

  // Runs the connection's events until `finished` holds or `deadline` passes; false when
  // the connection broke or the time ran out.
  bool DispatchUntil(WaylandClock::time_point deadline, const std::function<bool()>& finished);
  bool Roundtrip(WaylandClock::time_point deadline);

 private:
  static void OnGlobal(void* data, wl_registry* registry, uint32_t name, const char* interface,
                       uint32_t version);

  wl_display* display_ = nullptr;
  wl_registry* registry_ = nullptr;
  zxdg_output_manager_v1* describer_ = nullptr;
  std::vector<std::unique_ptr<WaylandOutput>> outputs_;
  Global global_;
};

}  // namespace picker
