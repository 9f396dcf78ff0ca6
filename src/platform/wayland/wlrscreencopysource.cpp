#include "wlrscreencopysource.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/mman.h>
#include <unistd.h>
#include <wayland-client.h>

#include <QGuiApplication>
#include <QScreen>
#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include "platform/core/outputmatch.h"
#include "wlr-screencopy-unstable-v1-client-protocol.h"
#include "xdg-output-unstable-v1-client-protocol.h"

namespace picker {

namespace {

using Clock = std::chrono::steady_clock;

// An output, its name and its place in the layout: wl_output tells neither reliably
// (wlroots puts every output at 0,0 there), the xdg-output extension tells both.
struct Output {
  wl_output* output = nullptr;
  zxdg_output_v1* described = nullptr;
  std::string name;
  int x = 0, y = 0;
};

// The globals a capture needs, on a connection of our own, freed by scope.
struct Connection {
  wl_display* display = nullptr;
  wl_registry* registry = nullptr;
  wl_shm* shm = nullptr;
  zwlr_screencopy_manager_v1* manager = nullptr;
  zxdg_output_manager_v1* describer = nullptr;
  std::vector<std::unique_ptr<Output>> outputs;

  ~Connection() {
    for (auto& output : outputs) {
      if (output->described) zxdg_output_v1_destroy(output->described);
      if (output->output) wl_output_destroy(output->output);
    }
    if (describer) zxdg_output_manager_v1_destroy(describer);
    if (manager) zwlr_screencopy_manager_v1_destroy(manager);
    if (shm) wl_shm_destroy(shm);
    if (registry) wl_registry_destroy(registry);
    if (display) wl_display_disconnect(display);
  }
};

void OutputGeometry(void*, wl_output*, int32_t, int32_t, int32_t, int32_t, int32_t, const char*,
                    const char*, int32_t) {}
void OutputMode(void*, wl_output*, uint32_t, int32_t, int32_t, int32_t) {}
void OutputDone(void*, wl_output*) {}
void OutputScale(void*, wl_output*, int32_t) {}
void OutputName(void* data, wl_output*, const char* name) {
  static_cast<Output*>(data)->name = name ? name : "";
}
void OutputDescription(void*, wl_output*, const char*) {}
const wl_output_listener kOutputListener = {OutputGeometry, OutputMode, OutputDone,
                                            OutputScale,    OutputName, OutputDescription};

void PlacePosition(void* data, zxdg_output_v1*, int32_t x, int32_t y) {
  auto* output = static_cast<Output*>(data);
  output->x = x;
  output->y = y;
}
void PlaceSize(void*, zxdg_output_v1*, int32_t, int32_t) {}
void PlaceDone(void*, zxdg_output_v1*) {}
void PlaceName(void* data, zxdg_output_v1*, const char* name) {
  auto* output = static_cast<Output*>(data);
  if (output->name.empty() && name) output->name = name;
}
void PlaceDescription(void*, zxdg_output_v1*, const char*) {}
const zxdg_output_v1_listener kPlaceListener = {PlacePosition, PlaceSize, PlaceDone, PlaceName,
                                                PlaceDescription};

void Global(void* data, wl_registry* registry, uint32_t name, const char* interface,
            uint32_t version) {
  auto* connection = static_cast<Connection*>(data);
  if (std::strcmp(interface, wl_shm_interface.name) == 0 && !connection->shm) {
    connection->shm = static_cast<wl_shm*>(wl_registry_bind(registry, name, &wl_shm_interface, 1));
  } else if (std::strcmp(interface, zwlr_screencopy_manager_v1_interface.name) == 0 &&
             !connection->manager) {
    connection->manager = static_cast<zwlr_screencopy_manager_v1*>(
        wl_registry_bind(registry, name, &zwlr_screencopy_manager_v1_interface, 1));
  } else if (std::strcmp(interface, zxdg_output_manager_v1_interface.name) == 0 &&
             !connection->describer) {
    connection->describer = static_cast<zxdg_output_manager_v1*>(
        wl_registry_bind(registry, name, &zxdg_output_manager_v1_interface, std::min(version, 3u)));
  } else if (std::strcmp(interface, wl_output_interface.name) == 0) {
    auto output = std::make_unique<Output>();
    // Version 4 names the output as the compositor does (and as Qt names its screen).
    output->output = static_cast<wl_output*>(
        wl_registry_bind(registry, name, &wl_output_interface, std::min(version, 4u)));
    wl_output_add_listener(output->output, &kOutputListener, output.get());
    connection->outputs.push_back(std::move(output));
  }
}
void GlobalRemove(void*, wl_registry*, uint32_t) {}
const wl_registry_listener kRegistryListener = {Global, GlobalRemove};

// Runs the connection's events until `finished` holds or `deadline` passes; false when the
// connection broke or the time ran out.
template <typename Finished>
bool DispatchUntil(wl_display* display, Clock::time_point deadline, Finished finished) {
  while (!finished()) {
    if (wl_display_dispatch_pending(display) < 0) return false;
    if (finished()) break;
    if (wl_display_flush(display) < 0 && errno != EAGAIN) return false;
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    if (left.count() <= 0) return false;
    pollfd fd{wl_display_get_fd(display), POLLIN, 0};
    const int ready = poll(&fd, 1, static_cast<int>(left.count()));
    if (ready < 0 && errno != EINTR) return false;
    if (ready > 0 && wl_display_dispatch(display) < 0) return false;
  }
  return true;
}

bool Roundtrip(wl_display* display, Clock::time_point deadline) {
  bool done = false;
  wl_callback* callback = wl_display_sync(display);
  static const wl_callback_listener listener = {
      [](void* data, wl_callback*, uint32_t) { *static_cast<bool*>(data) = true; }};
  wl_callback_add_listener(callback, &listener, &done);
  const bool ok = DispatchUntil(display, deadline, [&done] { return done; });
  wl_callback_destroy(callback);
  return ok;
}

// One output's frame: the buffer the compositor asks for, then the copy into it.
struct Frame {
  uint32_t format = 0;
  uint32_t width = 0, height = 0, stride = 0;
  bool offered = false;  // the compositor told the buffer it wants
  bool yInverted = false;
  bool ready = false;
  bool failed = false;
};

void FrameBuffer(void* data, zwlr_screencopy_frame_v1*, uint32_t format, uint32_t width,
                 uint32_t height, uint32_t stride) {
  auto* frame = static_cast<Frame*>(data);
  frame->format = format;
  frame->width = width;
  frame->height = height;
  frame->stride = stride;
  frame->offered = true;
}
void FrameFlags(void* data, zwlr_screencopy_frame_v1*, uint32_t flags) {
  static_cast<Frame*>(data)->yInverted = flags & ZWLR_SCREENCOPY_FRAME_V1_FLAGS_Y_INVERT;
}
void FrameReady(void* data, zwlr_screencopy_frame_v1*, uint32_t, uint32_t, uint32_t) {
  static_cast<Frame*>(data)->ready = true;
}
void FrameFailed(void* data, zwlr_screencopy_frame_v1*) {
  static_cast<Frame*>(data)->failed = true;
}
// Later versions' events; version 1 is bound, so they never come.
void FrameDamage(void*, zwlr_screencopy_frame_v1*, uint32_t, uint32_t, uint32_t, uint32_t) {}
void FrameDmabuf(void*, zwlr_screencopy_frame_v1*, uint32_t, uint32_t, uint32_t) {}
void FrameBufferDone(void*, zwlr_screencopy_frame_v1*) {}
const zwlr_screencopy_frame_v1_listener kFrameListener = {
    FrameBuffer, FrameFlags, FrameReady, FrameFailed, FrameDamage, FrameDmabuf, FrameBufferDone};

// The toolkit's image format of a shared-memory pixel format (little-endian words);
// Format_Invalid for one this program does not read.
QImage::Format ImageFormat(uint32_t format) {
  switch (format) {
    case WL_SHM_FORMAT_XRGB8888:
    case WL_SHM_FORMAT_ARGB8888:
      return QImage::Format_RGB32;  // bytes B, G, R, X
    case WL_SHM_FORMAT_XBGR8888:
    case WL_SHM_FORMAT_ABGR8888:
      return QImage::Format_RGBX8888;  // bytes R, G, B, X
    default:
      return QImage::Format_Invalid;
  }
}

// Shared memory the compositor copies one frame into, unmapped by scope.
struct SharedBuffer {
  void* data = MAP_FAILED;
  std::size_t size = 0;
  wl_buffer* buffer = nullptr;
  ~SharedBuffer() {
    if (buffer) wl_buffer_destroy(buffer);
    if (data != MAP_FAILED) munmap(data, size);
  }
  bool Make(wl_shm* shm, const Frame& frame) {
    size = std::size_t{frame.stride} * frame.height;
    const int fd = memfd_create("picker-screencopy", MFD_CLOEXEC);
    if (fd < 0) return false;
    if (ftruncate(fd, static_cast<off_t>(size)) < 0) {
      close(fd);
      return false;
    }
    data = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    wl_shm_pool* pool = wl_shm_create_pool(shm, fd, static_cast<int32_t>(size));
    buffer = wl_shm_pool_create_buffer(pool, 0, static_cast<int32_t>(frame.width),
                                       static_cast<int32_t>(frame.height),
                                       static_cast<int32_t>(frame.stride), frame.format);
    wl_shm_pool_destroy(pool);
    close(fd);
    return data != MAP_FAILED && buffer;
  }
};

// The picture of one output, or why none.
std::string CaptureOutput(Connection& connection, Output& output, Clock::time_point deadline,
                          QImage& picture) {
  Frame frame;
  zwlr_screencopy_frame_v1* proxy = zwlr_screencopy_manager_v1_capture_output(
      connection.manager, /*overlay_cursor=*/0, output.output);
  zwlr_screencopy_frame_v1_add_listener(proxy, &kFrameListener, &frame);
  struct FrameGuard {
    zwlr_screencopy_frame_v1* proxy;
    ~FrameGuard() { zwlr_screencopy_frame_v1_destroy(proxy); }
  } guard{proxy};
  if (!DispatchUntil(connection.display, deadline,
                     [&frame] { return frame.offered || frame.failed; }) ||
      frame.failed) {
    return "The compositor did not capture the screen.";
  }
  const QImage::Format format = ImageFormat(frame.format);
  if (format == QImage::Format_Invalid || frame.width == 0 || frame.height == 0 ||
      frame.stride < frame.width * 4) {
    return "The compositor captured the screen in a pixel format this program does not read.";
  }
  SharedBuffer shared;
  if (!shared.Make(connection.shm, frame)) return "No memory could be shared with the compositor.";
  zwlr_screencopy_frame_v1_copy(proxy, shared.buffer);
  if (!DispatchUntil(connection.display, deadline,
                     [&frame] { return frame.ready || frame.failed; }) ||
      !frame.ready) {
    return "The compositor did not capture the screen.";
  }
  const QImage view(static_cast<const uchar*>(shared.data), static_cast<int>(frame.width),
                    static_cast<int>(frame.height), static_cast<qsizetype>(frame.stride), format);
  // A deep copy: the shared memory goes with this scope.
  picture = frame.yInverted ? view.mirrored(false, true) : view.copy();
  return {};
}

// Connects and learns the globals and outputs; the reason when no capture can work.
std::string Connect(Connection& connection, Clock::time_point deadline) {
  connection.display = wl_display_connect(nullptr);
  if (!connection.display) return "No Wayland display to capture.";
  connection.registry = wl_display_get_registry(connection.display);
  wl_registry_add_listener(connection.registry, &kRegistryListener, &connection);
  // The first round brings the globals, the second the outputs' names and places.
  if (!Roundtrip(connection.display, deadline)) return "The Wayland display did not answer.";
  if (connection.describer) {
    for (auto& output : connection.outputs) {
      output->described =
          zxdg_output_manager_v1_get_xdg_output(connection.describer, output->output);
      zxdg_output_v1_add_listener(output->described, &kPlaceListener, output.get());
    }
  }
  if (!Roundtrip(connection.display, deadline)) return "The Wayland display did not answer.";
  if (!connection.manager || !connection.shm) {
    return "The compositor offers no capture of its outputs (wlroots screencopy).";
  }
  if (connection.outputs.empty()) return "The compositor has no output to capture.";
  return {};
}

}  // namespace

std::string WlrScreencopySource::Unavailable() {
  Connection connection;
  return Connect(connection, Clock::now() + bound_);
}

void WlrScreencopySource::Capture(ScreenReader::Captured done) {
  const Clock::time_point deadline = Clock::now() + bound_;
  Connection connection;
  ScreenCapture capture;
  capture.failure = Connect(connection, deadline);
  if (!capture.failure.empty()) return done(std::move(capture));

  const QList<QScreen*> screens = QGuiApplication::screens();
  std::vector<NamedPlace> places;
  for (const QScreen* screen : screens) {
    places.push_back(
        {screen->name().toStdString(), screen->geometry().x(), screen->geometry().y()});
  }
  for (const auto& output : connection.outputs) {
    const std::optional<std::size_t> screen =
        ScreenOfOutput({output->name, output->x, output->y}, places);
    if (!screen) {
      capture = {{}, "An output of the compositor is none of the program's screens."};
      break;
    }
    QImage picture;
    capture.failure = CaptureOutput(connection, *output, deadline, picture);
    if (!capture.failure.empty()) {
      capture.outputs.clear();
      break;
    }
    const QScreen* qscreen = screens[static_cast<qsizetype>(*screen)];
    capture.outputs.push_back({qscreen->name(), qscreen->geometry(), std::move(picture)});
  }
  done(std::move(capture));
}

}  // namespace picker
