/*
 * Gathers what is needed to decode X image data: the screen, the pixel layout and the desktop's
 * areas. The layout is put together from two tables in the connection's setup data, so finding it
 * costs no round trip to the server.
 */
#include "platform/x11/x11pixels.h"

#include <QGuiApplication>
#include <QScreen>
#include <cstdlib>

namespace picker {

xcb_screen_t* X11DefaultScreen(xcb_connection_t* connection) {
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

std::vector<ScreenArea> DesktopScreenAreas() {
  std::vector<ScreenArea> areas;
  for (const QScreen* screen : QGuiApplication::screens()) {
    const QRect g = screen->geometry();
    // The geometry is in the toolkit's scaled units, so the ratio goes along for conversion to
    // device pixels.
    areas.push_back({g.x(), g.y(), g.width(), g.height(), screen->devicePixelRatio()});
  }
  return areas;
}

std::optional<PixelFormat> X11PixelFormat(xcb_connection_t* connection, const xcb_screen_t* screen,
                                          std::uint8_t depth, xcb_visualid_t visual) {
  const xcb_setup_t* setup = xcb_get_setup(connection);
  PixelFormat format;
  format.msbFirst = setup->image_byte_order == XCB_IMAGE_ORDER_MSB_FIRST;
  // Stays 0 when the server lists no pixmap format for this depth.
  format.bitsPerPixel = 0;
  for (auto it = xcb_setup_pixmap_formats_iterator(setup); it.rem; xcb_format_next(&it)) {
    // Depth and storage size differ: a depth of 24 is commonly stored in 32 bits.
    if (it.data->depth == depth) format.bitsPerPixel = it.data->bits_per_pixel;
  }
  for (auto d = xcb_screen_allowed_depths_iterator(screen); d.rem; xcb_depth_next(&d)) {
    for (auto v = xcb_depth_visuals_iterator(d.data); v.rem; xcb_visualtype_next(&v)) {
      if (v.data->visual_id != visual) continue;
      // Only in these two classes does a pixel hold separate red, green and blue fields that the
      // masks can pick out.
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

}  // namespace picker
