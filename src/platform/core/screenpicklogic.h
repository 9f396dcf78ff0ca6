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

enum class ScreenAccess {
  kX11,     // read the root window's pixels directly
  kPortal,  // ask the desktop portal to let the user pick a colour
};

// The ways of reading the screen worth trying, best first, for the platform family the
// program runs on, the session type ($XDG_SESSION_TYPE) and the Wayland display
// ($WAYLAND_DISPLAY); empty when none can work. An X client of a Wayland compositor
// (XWayland) sees only the pixels of other X clients, so where either names Wayland the
// portal comes first and the direct read is the fallback. Elsewhere the direct read comes
// first and the portal after it: a compositor started from a console sets neither, and
// its XWayland refuses every read of the screen.
std::vector<ScreenAccess> ScreenAccessOrder(PlatformFamily family, std::string_view sessionType,
                                            std::string_view waylandDisplay = {});

// The ways of capturing every output once, for a pick over a frozen screen, best first:
// only where a Wayland compositor holds the screen (natively, or through XWayland where
// either variable names Wayland). On X11 the screen is read directly instead.
enum class CaptureWay {
  kWlrScreencopy,  // the wlroots compositors' capture of each output
};
std::vector<CaptureWay> CaptureOrder(PlatformFamily family, std::string_view sessionType,
                                     std::string_view waylandDisplay = {});

}  // namespace picker
