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

namespace picker {

namespace {

struct FreeDeleter {
  void operator()(void* p) const { std::free(p); }
};
template <typename T>
using XcbReply = std::unique_ptr<T, FreeDeleter>;

// The X screen the program was started on ($DISPLAY's screen number, else the first).
xcb_screen_t* DefaultScreen(xcb_connection_t* connection) {
  char* host = nullptr;
  int display = 0;
  int number = 0;
  if (!xcb_parse_display(nullptr, &host, &display, &number)) number = 0;
  std::free(host);
  xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(connection));
  for (int i = 0; it.rem; ++i, xcb_screen_next(&it)) {
    if (i == number) return it.data;
  }
  return xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
}

std::vector<ScreenArea> ScreenAreas() {
  std::vector<ScreenArea> areas;
  for (const QScreen* screen : QGuiApplication::screens()) {
    const QRect g = screen->geometry();
    areas.push_back({g.x(), g.y(), g.width(), g.height(), screen->devicePixelRatio()});
  }
  return areas;
}

// How the server lays out a pixel of `depth` in images of `visual`; nothing for formats
// without direct colour channels (palette visuals).
std::optional<PixelFormat> FormatOf(xcb_connection_t* connection, const xcb_screen_t* screen,
                                    std::uint8_t depth, xcb_visualid_t visual) {
  const xcb_setup_t* setup = xcb_get_setup(connection);
  PixelFormat format;
  format.msbFirst = setup->image_byte_order == XCB_IMAGE_ORDER_MSB_FIRST;
  format.bitsPerPixel = 0;
  for (auto it = xcb_setup_pixmap_formats_iterator(setup); it.rem; xcb_format_next(&it)) {
    if (it.data->depth == depth) format.bitsPerPixel = it.data->bits_per_pixel;
  }
  for (auto d = xcb_screen_allowed_depths_iterator(screen); d.rem; xcb_depth_next(&d)) {
    for (auto v = xcb_depth_visuals_iterator(d.data); v.rem; xcb_visualtype_next(&v)) {
      if (v.data->visual_id != visual) continue;
      if (v.data->_class != XCB_VISUAL_CLASS_TRUE_COLOR &&
          v.data->_class != XCB_VISUAL_CLASS_DIRECT_COLOR) {
        return std::nullopt;
      }
      format.redMask = v.data->red_mask;
      format.greenMask = v.data->green_mask;
      format.blueMask = v.data->blue_mask;
      return format;
    }
  }
  return std::nullopt;
}

}  // namespace

bool X11ScreenReader::Available() {
  return X11Connection() != nullptr;
}

QPoint X11ScreenReader::CursorPos() {
  if (xcb_connection_t* connection = X11Connection()) {
    const xcb_screen_t* screen = DefaultScreen(connection);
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
  if (!ScreenOfDevicePixel({device.x(), device.y()}, ScreenAreas())) {
    return {std::nullopt, Failure::kOffScreen};
  }
  xcb_connection_t* connection = X11Connection();
  if (!connection) return {std::nullopt, Failure::kRefused};
  const xcb_screen_t* screen = DefaultScreen(connection);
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
  const std::optional<PixelFormat> format = FormatOf(
      connection, screen, reply->depth, reply->visual ? reply->visual : screen->root_visual);
  if (!format) return {std::nullopt, Failure::kRefused};
  const std::span<const std::uint8_t> data(
      xcb_get_image_data(reply.get()),
      static_cast<std::size_t>(xcb_get_image_data_length(reply.get())));
  const std::optional<TColor> color = DecodePixel(data, *format);
  return {color, Failure::kRefused};
}

}  // namespace picker
