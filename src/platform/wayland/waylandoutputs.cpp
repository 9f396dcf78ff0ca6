#include "platform/wayland/waylandoutputs.h"

#include <poll.h>
#include <wayland-client.h>

#include <QGuiApplication>
#include <QImage>
#include <QScreen>
#include <algorithm>
#include <cerrno>
#include <cstring>

#include "xdg-output-unstable-v1-client-protocol.h"

namespace picker {

namespace {

void OutputGeometry(void*, wl_output*, int32_t, int32_t, int32_t, int32_t, int32_t, const char*,
                    const char*, int32_t) {}
void OutputMode(void*, wl_output*, uint32_t, int32_t, int32_t, int32_t) {}
void OutputDone(void*, wl_output*) {}
void OutputScale(void*, wl_output*, int32_t) {}
void OutputName(void* data, wl_output*, const char* name) {
  static_cast<WaylandOutput*>(data)->place.name = name ? name : "";
}
void OutputDescription(void*, wl_output*, const char*) {}
const wl_output_listener kOutputListener = {OutputGeometry, OutputMode, OutputDone,
                                            OutputScale,    OutputName, OutputDescription};

void PlacePosition(void* data, zxdg_output_v1*, int32_t x, int32_t y) {
  auto* output = static_cast<WaylandOutput*>(data);
  output->place.x = x;
  output->place.y = y;
}
void PlaceSize(void*, zxdg_output_v1*, int32_t, int32_t) {}
void PlaceDone(void*, zxdg_output_v1*) {}
void PlaceName(void* data, zxdg_output_v1*, const char* name) {
  auto* output = static_cast<WaylandOutput*>(data);
  if (output->place.name.empty() && name) output->place.name = name;
}
void PlaceDescription(void*, zxdg_output_v1*, const char*) {}
const zxdg_output_v1_listener kPlaceListener = {PlacePosition, PlaceSize, PlaceDone, PlaceName,
                                                PlaceDescription};

void GlobalRemove(void*, wl_registry*, uint32_t) {}

}  // namespace

WaylandOutputs::~WaylandOutputs() {
  for (auto& output : outputs_) {
    if (output->described) zxdg_output_v1_destroy(output->described);
    if (output->output) wl_output_destroy(output->output);
  }
  if (describer_) zxdg_output_manager_v1_destroy(describer_);
  if (registry_) wl_registry_destroy(registry_);
  if (display_) wl_display_disconnect(display_);
}

void WaylandOutputs::OnGlobal(void* data, wl_registry* registry, uint32_t name,
                              const char* interface, uint32_t version) {
  auto* self = static_cast<WaylandOutputs*>(data);
  if (std::strcmp(interface, wl_output_interface.name) == 0) {
    auto output = std::make_unique<WaylandOutput>();
    // Version 4 names the output as the compositor does (and as Qt names its screen).
    output->output = static_cast<wl_output*>(
        wl_registry_bind(registry, name, &wl_output_interface, std::min(version, 4u)));
    wl_output_add_listener(output->output, &kOutputListener, output.get());
    self->outputs_.push_back(std::move(output));
  } else if (std::strcmp(interface, zxdg_output_manager_v1_interface.name) == 0 &&
             !self->describer_) {
    self->describer_ = static_cast<zxdg_output_manager_v1*>(
        wl_registry_bind(registry, name, &zxdg_output_manager_v1_interface, std::min(version, 3u)));
  } else if (self->global_) {
    self->global_(registry, name, interface, version);
  }
}

std::string WaylandOutputs::Connect(WaylandClock::time_point deadline, Global global) {
  global_ = std::move(global);
  display_ = wl_display_connect(nullptr);
  if (!display_) return "No Wayland display to capture.";
  registry_ = wl_display_get_registry(display_);
  static const wl_registry_listener listener = {OnGlobal, GlobalRemove};
  wl_registry_add_listener(registry_, &listener, this);
  // The first round brings the globals, the second the outputs' names and places.
  if (!Roundtrip(deadline)) return "The Wayland display did not answer.";
  if (describer_) {
    for (auto& output : outputs_) {
      output->described = zxdg_output_manager_v1_get_xdg_output(describer_, output->output);
      zxdg_output_v1_add_listener(output->described, &kPlaceListener, output.get());
    }
  }
  if (!Roundtrip(deadline)) return "The Wayland display did not answer.";
  if (outputs_.empty()) return "The compositor has no output to capture.";
  return {};
}

bool WaylandOutputs::DispatchUntil(WaylandClock::time_point deadline,
                                   const std::function<bool()>& finished) {
  while (!finished()) {
    if (wl_display_dispatch_pending(display_) < 0) return false;
    if (finished()) break;
    if (wl_display_flush(display_) < 0 && errno != EAGAIN) return false;
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - WaylandClock::now());
    if (left.count() <= 0) return false;
    pollfd fd{wl_display_get_fd(display_), POLLIN, 0};
    const int ready = poll(&fd, 1, static_cast<int>(left.count()));
    if (ready < 0 && errno != EINTR) return false;
    if (ready > 0 && wl_display_dispatch(display_) < 0) return false;
  }
  return true;
}

bool WaylandOutputs::Roundtrip(WaylandClock::time_point deadline) {
  bool done = false;
  wl_callback* callback = wl_display_sync(display_);
  static const wl_callback_listener listener = {
      [](void* data, wl_callback*, uint32_t) { *static_cast<bool*>(data) = true; }};
  wl_callback_add_listener(callback, &listener, &done);
  const bool ok = DispatchUntil(deadline, [&done] { return done; });
  wl_callback_destroy(callback);
  return ok;
}

ScreenCapture CaptureEachOutput(const WaylandOutputs& connection, const ShootOutput& shoot,
                                bool needsName) {
  const QList<QScreen*> screens = QGuiApplication::screens();
  std::vector<NamedPlace> places;
  for (const QScreen* screen : screens) {
    places.push_back(
        {screen->name().toStdString(), screen->geometry().x(), screen->geometry().y()});
  }
  ScreenCapture capture;
  for (const auto& output : connection.Outputs()) {
    const std::optional<std::size_t> screen = ScreenOfOutput(output->place, places);
    if (!screen || (needsName && output->place.name.empty())) {
      return {{}, "An output of the compositor is none of the program's screens."};
    }
    QImage picture;
    capture.failure = shoot(*output, picture);
    if (!capture.failure.empty()) {
      capture.outputs.clear();
      return capture;
    }
    const QScreen* qscreen = screens[static_cast<qsizetype>(*screen)];
    capture.outputs.push_back({qscreen->name(), qscreen->geometry(), std::move(picture)});
  }
  return capture;
}

}  // namespace picker
