// The pick over a frozen picture of the screen: each output captured once, in device
// pixels, and shown full-screen in a window of the program's own while the user aims.
// How a position over such a window becomes a device pixel of its picture, and the block
// of the picture the loupe shows. No widget here.
#pragma once

#include <cstdint>
#include <span>

#include "base/screengeometry.h"
#include "platform/core/screenblock.h"

namespace picker {

// A captured output's picture: `width` × `height` pixels, row by row, each 0xAARRGGBB
// (the alpha ignored).
struct FrozenPicture {
  std::span<const std::uint32_t> pixels;
  int width = 0;
  int height = 0;
};

// The device pixel of `picture` under the point `x`, `y` of a window of `windowWidth` ×
// `windowHeight` logical pixels that shows it stretched to fit: each axis scaled by the
// picture's size over the window's and rounded down (positions keep fractions, and at a
// scale of 2 the half-pixel decides). Held inside the picture.
Point FrozenPixelAt(double x, double y, int windowWidth, int windowHeight,
                    const FrozenPicture& picture);

// The logical point of the window at the top-left corner of the device pixel `pixel`, the
// inverse of FrozenPixelAt (for drawing the cross-hair on it).
Point FrozenPixelTopLeft(Point pixel, int windowWidth, int windowHeight,
                         const FrozenPicture& picture);

// The (2 × radius + 1)² pixels of `picture` around `centre`; kNoPixel beyond its edges.
PixelBlock FrozenBlock(const FrozenPicture& picture, Point centre, int radius);

// `pixel` moved by `step`, held inside the picture.
Point SteppedPixel(Point pixel, Point step, const FrozenPicture& picture);

}  // namespace picker
