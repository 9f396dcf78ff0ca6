/*
 * Takes one picture per output over a short-lived Wayland connection that lasts for a single call.
 * Connect binds the shared-memory and screencopy globals, then CaptureEachOutput is given
 * CaptureOutput to run for an output. A frame goes through two waits: the compositor first
 * describes the buffer it wants, then copies into a SharedBuffer made to that description. The
 * listener functions only record events in a Frame, and the waits in CaptureOutput test those
 * flags. Failures travel as sentences, and an empty string means success.
 */
#include "platform/wayland/wlrscreencopysource.h"

#include <fcntl.h>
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
#include "platform/wayland/waylandoutputs.h"
#include "wlr-screencopy-unstable-v1-client-protocol.h"

namespace picker {

namespace {

using Clock = WaylandClock;

// The globals a capture binds besides the outputs, freed by scope before the connection.
struct CaptureGlobals {
  wl_shm* shm = nullptr;
  zwlr_screencopy_manager_v1* manager = nullptr;
  ~CaptureGlobals() {
    if (manager) zwlr_screencopy_manager_v1_destroy(manager);
    if (shm) wl_shm_destroy(shm);
  }
  // The returned function keeps a pointer to this object, so the object must stay in place for as
  // long as the connection may call it. Only the first global of each kind is bound; a second
  // would overwrite the pointer and leak the earlier proxy.
  WaylandOutputs::Global Binder() {
    return [this](wl_registry* registry, uint32_t name, const char* interface, uint32_t) {
      if (std::strcmp(interface, wl_shm_interface.name) == 0 && !shm) {
        shm = static_cast<wl_shm*>(wl_registry_bind(registry, name, &wl_shm_interface, 1));
      } else if (std::strcmp(interface, zwlr_screencopy_manager_v1_interface.name) == 0 &&
                 !manager) {
        manager = static_cast<zwlr_screencopy_manager_v1*>(
            wl_registry_bind(registry, name, &zwlr_screencopy_manager_v1_interface, 1));
      }
    };
  }
};

// One output's frame: the buffer the compositor asks for, then the copy into it.
struct Frame {
  uint32_t format = 0;
  uint32_t width = 0, height = 0, stride = 0;
  bool offered = false;  // the compositor told the buffer it wants
  bool yInverted = false;
  bool ready = false;
  bool failed = false;
};

// Only stores the description; the buffer is made later in CaptureOutput, outside the event
// dispatch. The data pointer is the Frame given when the listener was added.
void FrameBuffer(void* data, zwlr_screencopy_frame_v1*, uint32_t format, uint32_t width,
                 uint32_t height, uint32_t stride) {
  auto* frame = static_cast<Frame*>(data);
  frame->format = format;
  frame->width = width;
  frame->height = height;
  frame->stride = stride;
  frame->offered = true;
}
// This event comes before the ready event, so yInverted is settled once ready is set.
void FrameFlags(void* data, zwlr_screencopy_frame_v1*, uint32_t flags) {
  static_cast<Frame*>(data)->yInverted = flags & ZWLR_SCREENCOPY_FRAME_V1_FLAGS_Y_INVERT;
}
void FrameReady(void* data, zwlr_screencopy_frame_v1*, uint32_t, uint32_t, uint32_t) {
  static_cast<Frame*>(data)->ready = true;
}
// May come in place of the buffer description or after the copy request, so both waits in
// CaptureOutput test for it.
void FrameFailed(void* data, zwlr_screencopy_frame_v1*) {
  static_cast<Frame*>(data)->failed = true;
}
// Later versions' events; version 1 is bound, so they never come.
void FrameDamage(void*, zwlr_screencopy_frame_v1*, uint32_t, uint32_t, uint32_t, uint32_t) {}
void FrameDmabuf(void*, zwlr_screencopy_frame_v1*, uint32_t, uint32_t, uint32_t) {}
void FrameBufferDone(void*, zwlr_screencopy_frame_v1*) {}
// The entries must stand in the order of the protocol's events. The unused ones are filled too,
// because libwayland aborts when an event arrives for a null entry.
const zwlr_screencopy_frame_v1_listener kFrameListener = {
    FrameBuffer, FrameFlags, FrameReady, FrameFailed, FrameDamage, FrameDmabuf, FrameBufferDone};

// The toolkit's image format of a shared-memory pixel format (little-endian words);
// Format_Invalid for one this program does not read.
QImage::Format ImageFormat(uint32_t format) {
  // The variants with alpha share the format of those without, so the fourth byte is not taken as
  // transparency.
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
  // A failed mmap returns MAP_FAILED and not null, so this start value lets the destructor tell
  // whether there is anything to unmap.
  void* data = MAP_FAILED;
  std::size_t size = 0;
  wl_buffer* buffer = nullptr;
  ~SharedBuffer() {
    if (buffer) wl_buffer_destroy(buffer);
    if (data != MAP_FAILED) munmap(data, size);
  }
  // Called once for each object, with a size that is not zero, which CaptureOutput checks first. A
  // frame 1920 wide and 1080 high with a stride of 7680 takes 8294400 bytes. After a failure the
  // destructor frees whatever was made.
  bool Make(wl_shm* shm, const Frame& frame) {
    size = std::size_t{frame.stride} * frame.height;
    const int fd = memfd_create("picker-screencopy", MFD_CLOEXEC);
    if (fd < 0) return false;
    // A new memfd is empty; without this length, touching the mapping would raise SIGBUS.
    if (ftruncate(fd, static_cast<off_t>(size)) < 0) {
      close(fd);
      return false;
    }
    data = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    wl_shm_pool* pool = wl_shm_create_pool(shm, fd, static_cast<int32_t>(size));
    buffer = wl_shm_pool_create_buffer(pool, 0, static_cast<int32_t>(frame.width),
                                       static_cast<int32_t>(frame.height),
                                       static_cast<int32_t>(frame.stride), frame.format);
    // The buffer keeps the pool's memory alive, and the mapping outlasts its descriptor, so
    // neither the pool nor the descriptor is needed any longer.
    wl_shm_pool_destroy(pool);
    close(fd);
    return data != MAP_FAILED && buffer;
  }
};

// The picture of one output, or why none.
std::string CaptureOutput(WaylandOutputs& connection, const CaptureGlobals& globals,
                          const WaylandOutput& output, Clock::time_point deadline,
                          QImage& picture) {
  Frame frame;
  zwlr_screencopy_frame_v1* proxy = zwlr_screencopy_manager_v1_capture_output(
      globals.manager, /*overlay_cursor=*/0, output.output);
  zwlr_screencopy_frame_v1_add_listener(proxy, &kFrameListener, &frame);
  // Declared after the Frame, so the proxy is destroyed first on every return and no event can
  // reach a Frame that is gone.
  struct FrameGuard {
    zwlr_screencopy_frame_v1* proxy;
    ~FrameGuard() { zwlr_screencopy_frame_v1_destroy(proxy); }
  } guard{proxy};
  // The size and format are unknown until the compositor offers them, so no buffer can be made
  // before this wait ends.
  if (!connection.DispatchUntil(deadline, [&frame] { return frame.offered || frame.failed; }) ||
      frame.failed) {
    return "The compositor did not capture the screen.";
  }
  const QImage::Format format = ImageFormat(frame.format);
  // Both readable formats take 4 bytes a pixel, so a row 1920 wide needs a stride of at least
  // 7680; a smaller one would let the image read past its rows.
  if (format == QImage::Format_Invalid || frame.width == 0 || frame.height == 0 ||
      frame.stride < frame.width * 4) {
    return "The compositor captured the screen in a pixel format this program does not read.";
  }
  SharedBuffer shared;
  if (!shared.Make(globals.shm, frame)) return "No memory could be shared with the compositor.";
  zwlr_screencopy_frame_v1_copy(proxy, shared.buffer);
  // The same deadline as the first wait: time spent on the offer is taken from the copy.
  if (!connection.DispatchUntil(deadline, [&frame] { return frame.ready || frame.failed; }) ||
      !frame.ready) {
    return "The compositor did not capture the screen.";
  }
  // Wraps the shared memory without copying it, using the compositor's stride. With yInverted set
  // the bottom row comes first, so the picture is flipped vertically.
  const QImage view(static_cast<const uchar*>(shared.data), static_cast<int>(frame.width),
                    static_cast<int>(frame.height), static_cast<qsizetype>(frame.stride), format);
  // A deep copy: the shared memory goes with this scope.
  picture = frame.yInverted ? view.mirrored(false, true) : view.copy();
  return {};
}

// Connects and learns the outputs and globals; the reason when no capture can work.
std::string Connect(WaylandOutputs& connection, CaptureGlobals& globals,
                    Clock::time_point deadline) {
  std::string failure = connection.Connect(deadline, globals.Binder());
  if (!failure.empty()) return failure;
  // Checked once here, so that CaptureOutput can use both globals without testing them.
  if (!globals.manager || !globals.shm) {
    return "The compositor offers no capture of its outputs (wlroots screencopy).";
  }
  return {};
}

}  // namespace

// Makes a real connection and drops it again without capturing anything, so it can block for about
// as long as bound_.
std::string WlrScreencopySource::Unavailable() {
  WaylandOutputs connection;
  CaptureGlobals globals;
  return Connect(connection, globals, Clock::now() + bound_);
}

void WlrScreencopySource::Capture(ScreenReader::Captured done) {
  // One deadline covers connecting and all the outputs. With the default of 2 seconds, if
  // connecting and the first output take 1.5, the remaining outputs share 0.5.
  const Clock::time_point deadline = Clock::now() + bound_;
  WaylandOutputs connection;
  // Must be declared after the connection: locals are destroyed in reverse, and these proxies need
  // the connection still open.
  CaptureGlobals globals;
  ScreenCapture capture;
  capture.failure = Connect(connection, globals, deadline);
  if (!capture.failure.empty()) return done(std::move(capture));

  // The callback runs before this method returns, so the references the lambda captures remain
  // valid throughout.
  done(CaptureEachOutput(connection, [&](const WaylandOutput& output, QImage& picture) {
    return CaptureOutput(connection, globals, output, deadline, picture);
  }));
}

}  // namespace picker
