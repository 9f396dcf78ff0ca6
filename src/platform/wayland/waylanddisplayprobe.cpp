#include "platform/wayland/waylanddisplayprobe.h"

#include <wayland-client.h>

#include <atomic>
#include <cstdarg>
#include <cstdio>

namespace picker {

namespace {

std::atomic<void (*)(const std::string&)> logSink{nullptr};

void ForwardLog(const char* format, va_list args) {
  va_list copy;
  va_copy(copy, args);
  const int length = std::vsnprintf(nullptr, 0, format, copy);
  va_end(copy);
  std::string line(length > 0 ? static_cast<std::size_t>(length) : 0, '\0');
  if (length > 0) std::vsnprintf(line.data(), line.size() + 1, format, args);
  if (auto* sink = logSink.load()) {
    sink(line);
  } else {
    std::fputs(line.c_str(), stderr);
  }
}

}  // namespace

bool WaylandCompositorAnswers() {
  wl_display* display = wl_display_connect(nullptr);
  if (display == nullptr) return false;
  wl_display_disconnect(display);
  return true;
}

void RouteWaylandLog(void (*sink)(const std::string& line)) {
  logSink.store(sink);
  wl_log_set_handler_client(ForwardLog);
}

}  // namespace picker
