// The arithmetic behind reading one screen pixel, apart from any display connection: how
// a raw image pixel becomes a colour, and which way of reading the screen a session
// offers. Which screen holds a point, and the scale between logical and device pixels,
// are the screen geometry's (base/screengeometry.h).
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "colour/tcolor.h"
#include "platform/core/platformchoice.h"

namespace picker {

// What one direct read of a screen pixel gave: a colour, or why none.
enum class PixelReadFailure {
  kOffScreen,  // the point lies on no screen
  kRefused,    // the display gave no pixel (no connection, an error, an unknown format)
};
struct PixelRead {
  std::optional<TColor> color;
  PixelReadFailure failure = PixelReadFailure::kRefused;
};

// How a pixel is laid out in an image the display returns.
struct PixelFormat {
  int bitsPerPixel = 32;  // 8, 16, 24 or 32
  bool msbFirst = false;  // the image's byte order
  std::uint32_t redMask = 0xFF0000;
  std::uint32_t greenMask = 0x00FF00;
  std::uint32_t blueMask = 0x0000FF;
};

// The colour of the first pixel of `data`; nothing when the format is not a direct
// colour format this program knows or the data is too short.
std::optional<TColor> DecodePixel(std::span<const std::uint8_t> data, const PixelFormat& format);

// A colour given as three fractions 0..1, rounded to the nearest byte per channel;
// fractions outside 0..1 are clamped.
TColor ColorFromFractions(double red, double green, double blue);

// The ways of reading the screen, one source each (platform/screensource.h).
enum class ScreenSourceWay {
  kX11Live,           // the X server's pixels, read while the user aims
  kWlrScreencopy,     // the wlroots compositors' capture of each output
  kKWinScreenShot,    // KWin's, for a program its desktop file lets capture
  kPortalScreenshot,  // the desktop portal's screenshot of the whole layout
  kPortalPickColor,   // the desktop portal's colour pick, with the desktop's own picker
};

// The ways worth trying, best first, for the platform family the program runs on, the
// session type ($XDG_SESSION_TYPE), the Wayland display ($WAYLAND_DISPLAY) and the desktop
// ($XDG_CURRENT_DESKTOP, a list separated by colons); empty when none can work. Where a
// Wayland compositor holds the screen (natively, or through XWayland where either variable
// names Wayland) the captures come first, then the portal's colour pick, then (through
// XWayland) the X read, which there sees only other X clients. The portal's screenshot is
// left out on KDE: its backend saves a file in the user's pictures on every call, so KDE
// without KWin's grant picks through the portal's colour pick. Elsewhere the X read comes
// first and the colour pick after it: a compositor started from a console sets neither
// variable, and its XWayland refuses every read of the screen.
std::vector<ScreenSourceWay> ScreenSourceOrder(PlatformFamily family, std::string_view sessionType,
                                               std::string_view waylandDisplay = {},
                                               std::string_view currentDesktop = {});

}  // namespace picker
