/*
 * Converts between window positions and pixels of the picture stretched over that window, one axis
 * at a time, and copies the square of colours around a pixel. The functions keep no state and only
 * read the picture, whose size and pixel span the caller supplies with each call.
 */
#include "picker/core/frozenpicture.h"

#include <algorithm>
#include <cmath>

namespace picker {

namespace {

int AxisPixel(double position, int windowSize, int pictureSize) {
  if (windowSize <= 0 || pictureSize <= 0) return 0;
  const double ratio = static_cast<double>(pictureSize) / windowSize;
  // The floor comes after scaling: in a 100-wide window over 200 pixels, 10.5 gives pixel 21, and
  // the far edge 100 gives 200, held to 199.
  const int pixel = static_cast<int>(std::floor(position * ratio));
  return std::clamp(pixel, 0, pictureSize - 1);
}

int AxisLogical(int pixel, int windowSize, int pictureSize) {
  if (pictureSize <= 0) return 0;
  // Multiplying as double keeps the product from overflowing an int.
  return static_cast<int>(std::floor(static_cast<double>(pixel) * windowSize / pictureSize));
}

// A pixel of the picture as a colour (0x00BBGGRR).
TColor ColourOf(std::uint32_t argb) {
  return RgbColor(static_cast<std::uint8_t>(argb >> 16), static_cast<std::uint8_t>(argb >> 8),
                  static_cast<std::uint8_t>(argb));
}

}  // namespace

Point FrozenPixelAt(double x, double y, int windowWidth, int windowHeight,
                    const FrozenPicture& picture) {
  return {AxisPixel(x, windowWidth, picture.width), AxisPixel(y, windowHeight, picture.height)};
}

Point FrozenPixelTopLeft(Point pixel, int windowWidth, int windowHeight,
                         const FrozenPicture& picture) {
  return {AxisLogical(pixel.x, windowWidth, picture.width),
          AxisLogical(pixel.y, windowHeight, picture.height)};
}

PixelBlock FrozenBlock(const FrozenPicture& picture, Point centre, int radius) {
  PixelBlock block{centre, radius, {}};
  block.pixels.reserve(static_cast<std::size_t>(block.Span() * block.Span()));
  for (int y = centre.y - radius; y <= centre.y + radius; ++y) {
    for (int x = centre.x - radius; x <= centre.x + radius; ++x) {
      const bool inside = x >= 0 && y >= 0 && x < picture.width && y < picture.height;
      // For a negative x or y this index wraps round, so `inside` is tested before it is used.
      const std::size_t at = static_cast<std::size_t>(y) * static_cast<std::size_t>(picture.width) +
                             static_cast<std::size_t>(x);
      block.pixels.push_back(inside && at < picture.pixels.size() ? ColourOf(picture.pixels[at])
                                                                  : kNoPixel);
    }
  }
  return block;
}

Point SteppedPixel(Point pixel, Point step, const FrozenPicture& picture) {
  // The inner max keeps the clamp's bounds in order for an empty picture, which yields 0.
  return {std::clamp(pixel.x + step.x, 0, std::max(0, picture.width - 1)),
          std::clamp(pixel.y + step.y, 0, std::max(0, picture.height - 1))};
}

}  // namespace picker
