// A square block of device pixels around a point, read from the screen in one piece for
// the loupe: which part of it lies on the screen that holds the point, and how the rows
// of the image the display returns become colours. No display connection here.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "base/screengeometry.h"
#include "colour/tcolor.h"
#include "platform/core/screenpicklogic.h"

namespace picker {

// A block's pixel that lies off the screen holding the centre (no plain colour has bits
// in the high byte).
constexpr TColor kNoPixel = -1;

// (2 × radius + 1)² colours of the device pixels around `centre`, row by row from the
// top-left.
struct PixelBlock {
  Point centre;
  int radius = 0;
  std::vector<TColor> pixels;

  int Span() const { return 2 * radius + 1; }
  // The pixel `dx`, `dy` device pixels from the centre (each within -radius..radius).
  TColor At(int dx, int dy) const {
    return pixels[static_cast<std::size_t>((dy + radius) * Span() + dx + radius)];
  }
  TColor Centre() const { return At(0, 0); }
};

// The part of the block around `centre` that lies on the screen holding `centre`;
// nothing when no screen holds it.
std::optional<Rect> BlockOnScreen(Point centre, int radius, const std::vector<ScreenArea>& screens);

// The block around `centre` from an image of the device pixels of `area` (a part of the
// block) as the display returns it, `stride` bytes per row; pixels outside `area` are
// kNoPixel, and so are pixels the format cannot decode.
PixelBlock BlockFromImage(Point centre, int radius, const Rect& area,
                          std::span<const std::uint8_t> data, std::size_t stride,
                          const PixelFormat& format);

// A block of kNoPixel only: the centre lies on no screen.
PixelBlock EmptyBlock(Point centre, int radius);

}  // namespace picker
