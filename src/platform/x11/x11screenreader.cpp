#include "platform/x11/x11screenreader.h"

#include <xcb/xcb.h>

#include <algorithm>
#include <span>
#include <vector>

#include "platform/core/screenblock.h"
#include "platform/core/screenpicklogic.h"
#include "platform/desktopscreens.h"
#include "platform/x11/x11connection.h"

namespace picker {

namespace {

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

// The device pixels of a rectangle of the root window as the server sends them, with the
// layout to decode them by; the one read behind the pick's pixel and the loupe's block.
struct RootImage {
  XcbReply<xcb_get_image_reply_t> reply;
  PixelFormat format;
  std::span<const std::uint8_t> data;
};

std::optional<RootImage> ReadRootImage(xcb_connection_t* connection, const xcb_screen_t* screen,
                                       const Rect& area) {
  auto cookie = xcb_get_image(
      connection, XCB_IMAGE_FORMAT_Z_PIXMAP, screen->root, static_cast<std::int16_t>(area.left),
      static_cast<std::int16_t>(area.top), static_cast<std::uint16_t>(area.width),
      static_cast<std::uint16_t>(area.height), ~0u);
  xcb_generic_error_t* error = nullptr;
  XcbReply<xcb_get_image_reply_t> reply(xcb_get_image_reply(connection, cookie, &error));
  const XcbReply<xcb_generic_error_t> freeError(error);
  if (!reply) return std::nullopt;
  const std::optional<PixelFormat> format = FormatOf(
      connection, screen, reply->depth, reply->visual ? reply->visual : screen->root_visual);
  if (!format) return std::nullopt;
  const std::span<const std::uint8_t> data(
      xcb_get_image_data(reply.get()),
      static_cast<std::size_t>(xcb_get_image_data_length(reply.get())));
  return RootImage{std::move(reply), *format, data};
}

// The pointer as the server has it now, relative to the default screen's root; nothing
// without an X connection.
XcbReply<xcb_query_pointer_reply_t> QueryPointer() {
  xcb_connection_t* connection = X11Connection();
  if (!connection) return XcbReply<xcb_query_pointer_reply_t>(nullptr);
  const xcb_screen_t* screen = DefaultScreen(connection);
  return XcbReply<xcb_query_pointer_reply_t>(
      xcb_query_pointer_reply(connection, xcb_query_pointer(connection, screen->root), nullptr));
}

}  // namespace

bool X11ScreenReader::Available() {
  return X11Connection() != nullptr;
}

std::optional<QPoint> X11ScreenReader::CursorPos() {
  const XcbReply<xcb_query_pointer_reply_t> reply = QueryPointer();
  if (!reply || !reply->same_screen) return std::nullopt;
  return QPoint(reply->root_x, reply->root_y);
}

std::optional<bool> X11ScreenReader::LeftButtonHeld() {
  const XcbReply<xcb_query_pointer_reply_t> reply = QueryPointer();
  if (!reply) return std::nullopt;
  return (reply->mask & XCB_KEY_BUT_MASK_BUTTON_1) != 0;
}

PixelRead X11ScreenReader::PixelAt(QPoint device) {
  // The server answers a point outside the root window with an error, and a point
  // between monitors with undefined pixels: only read points on a screen.
  if (!ScreenOfDevicePixel({device.x(), device.y()}, DesktopScreens())) {
    return {std::nullopt, PixelReadFailure::kOffScreen};
  }
  xcb_connection_t* connection = X11Connection();
  if (!connection) return {std::nullopt, PixelReadFailure::kRefused};
  const xcb_screen_t* screen = DefaultScreen(connection);
  if (device.x() >= screen->width_in_pixels || device.y() >= screen->height_in_pixels) {
    return {std::nullopt, PixelReadFailure::kOffScreen};
  }
  const std::optional<RootImage> image =
      ReadRootImage(connection, screen, {device.x(), device.y(), 1, 1});
  if (!image) return {std::nullopt, PixelReadFailure::kRefused};
  return {DecodePixel(image->data, image->format), PixelReadFailure::kRefused};
}

std::optional<PixelBlock> X11ScreenReader::BlockAround(QPoint device, int radius) {
  const Point centre{device.x(), device.y()};
  xcb_connection_t* connection = X11Connection();
  if (!connection) return std::nullopt;
  const xcb_screen_t* screen = DefaultScreen(connection);
  std::optional<Rect> area = BlockOnScreen(centre, radius, DesktopScreens());
  if (area) {
    // The server answers a rectangle reaching outside the root window with an error.
    const int right = std::min(area->left + area->width, int{screen->width_in_pixels});
    const int bottom = std::min(area->top + area->height, int{screen->height_in_pixels});
    area->width = right - area->left;
    area->height = bottom - area->top;
  }
  if (!area || area->width <= 0 || area->height <= 0) return EmptyBlock(centre, radius);
  const std::optional<RootImage> image = ReadRootImage(connection, screen, *area);
  if (!image) return std::nullopt;
  // Rows are padded to the server's scan-line unit: the length divides evenly by them.
  const std::size_t stride = image->data.size() / static_cast<std::size_t>(area->height);
  return BlockFromImage(centre, radius, *area, image->data, stride, image->format);
}

}  // namespace picker
