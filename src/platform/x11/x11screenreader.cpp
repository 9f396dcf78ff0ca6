#include "x11screenreader.h"

#include <xcb/xcb.h>

#include <QCursor>
#include <QGuiApplication>
#include <QScreen>
#include <cstdlib>
#include <memory>
#include <span>
#include <vector>

#include "platform/screenpicklogic.h"
#include "platform/x11/x11connection.h"
#include "platform/x11/x11pixels.h"

namespace picker {

namespace {

struct FreeDeleter {
  void operator()(void* p) const { std::free(p); }
};
template <typename T>
using XcbReply = std::unique_ptr<T, FreeDeleter>;

}  // namespace

bool X11ScreenReader::Available() {
  return X11Connection() != nullptr;
}

QPoint X11ScreenReader::CursorPos() {
  if (xcb_connection_t* connection = X11Connection()) {
    const xcb_screen_t* screen = X11DefaultScreen(connection);
    XcbReply<xcb_query_pointer_reply_t> reply(
        xcb_query_pointer_reply(connection, xcb_query_pointer(connection, screen->root), nullptr));
    if (reply && reply->same_screen) return QPoint(reply->root_x, reply->root_y);
  }
  // No X pointer to ask: map the toolkit's position onto the device pixels of its screen.
  const QPoint logical = QCursor::pos();
  if (const QScreen* screen = QGuiApplication::screenAt(logical)) {
    const QRect g = screen->geometry();
    const IntPoint device =
        LogicalToDevice({logical.x(), logical.y()},
                        {g.x(), g.y(), g.width(), g.height(), screen->devicePixelRatio()});
    return QPoint(device.x, device.y);
  }
  return logical;
}

X11ScreenReader::Result X11ScreenReader::PixelAt(QPoint device) {
  // The server answers a point outside the root window with an error, and a point
  // between monitors with undefined pixels: only read points on a screen.
  if (!ScreenOfDevicePixel({device.x(), device.y()}, DesktopScreenAreas())) {
    return {std::nullopt, Failure::kOffScreen};
  }
  xcb_connection_t* connection = X11Connection();
  if (!connection) return {std::nullopt, Failure::kRefused};
  const xcb_screen_t* screen = X11DefaultScreen(connection);
  if (device.x() >= screen->width_in_pixels || device.y() >= screen->height_in_pixels) {
    return {std::nullopt, Failure::kOffScreen};
  }
  auto cookie = xcb_get_image(connection, XCB_IMAGE_FORMAT_Z_PIXMAP, screen->root,
                              static_cast<std::int16_t>(device.x()),
                              static_cast<std::int16_t>(device.y()), 1, 1, ~0u);
  xcb_generic_error_t* error = nullptr;
  XcbReply<xcb_get_image_reply_t> reply(xcb_get_image_reply(connection, cookie, &error));
  std::free(error);
  if (!reply) return {std::nullopt, Failure::kRefused};
  const std::optional<PixelFormat> format = X11PixelFormat(
      connection, screen, reply->depth, reply->visual ? reply->visual : screen->root_visual);
  if (!format) return {std::nullopt, Failure::kRefused};
  const std::span<const std::uint8_t> data(
      xcb_get_image_data(reply.get()),
      static_cast<std::size_t>(xcb_get_image_data_length(reply.get())));
  const std::optional<TColor> color = DecodePixel(data, *format);
  return {color, Failure::kRefused};
}

}  // namespace picker
