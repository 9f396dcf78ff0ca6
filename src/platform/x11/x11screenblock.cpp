/*
 * Reads a square of pixels around a point with a single image request. The block is first cut to
 * the desktop's screens, then to the root window, and the reply is decoded with the layout from
 * X11PixelFormat. No value means the read failed, while a place with no pixels gives an
 * EmptyBlock.
 */
#include "platform/x11/x11screenblock.h"

#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>
#include <span>

#include "platform/x11/x11connection.h"
#include "platform/x11/x11pixels.h"

namespace picker {

std::optional<PixelBlock> ReadX11Block(QPoint device, int radius) {
  const IntPoint centre{device.x(), device.y()};
  xcb_connection_t* connection = X11Connection();
  if (!connection) return std::nullopt;
  const xcb_screen_t* screen = X11DefaultScreen(connection);
  std::optional<DeviceRect> area = BlockOnScreen(centre, radius, DesktopScreenAreas());
  if (area) {
    // The server answers a rectangle reaching outside the root window with an error.
    const int right = std::min(area->left + area->width, int{screen->width_in_pixels});
    // With a root 1080 high, a top of 1075 and a height of 11, bottom is 1080 and the height
    // becomes 5.
    const int bottom = std::min(area->top + area->height, int{screen->height_in_pixels});
    area->width = right - area->left;
    area->height = bottom - area->top;
  }
  if (!area || area->width <= 0 || area->height <= 0) return EmptyBlock(centre, radius);
  auto cookie = xcb_get_image(
      connection, XCB_IMAGE_FORMAT_Z_PIXMAP, screen->root, static_cast<std::int16_t>(area->left),
      static_cast<std::int16_t>(area->top), static_cast<std::uint16_t>(area->width),
      static_cast<std::uint16_t>(area->height), ~0u);
  xcb_generic_error_t* error = nullptr;
  std::unique_ptr<xcb_get_image_reply_t, decltype(&std::free)> reply(
      xcb_get_image_reply(connection, cookie, &error), &std::free);
  std::free(error);
  if (!reply) return std::nullopt;
  // A reply that names no visual is decoded with the root window's.
  const std::optional<PixelFormat> format = X11PixelFormat(
      connection, screen, reply->depth, reply->visual ? reply->visual : screen->root_visual);
  if (!format) return std::nullopt;
  // Only a view into the reply, which must live until BlockFromImage has returned.
  const std::span<const std::uint8_t> data(
      xcb_get_image_data(reply.get()),
      static_cast<std::size_t>(xcb_get_image_data_length(reply.get())));
  // Rows are padded to the server's scan-line unit: the length divides evenly by them.
  const std::size_t stride = data.size() / static_cast<std::size_t>(area->height);
  return BlockFromImage(centre, radius, *area, data, stride, *format);
}

}  // namespace picker
