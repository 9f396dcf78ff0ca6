#include "picker/core/huesat.h"

#include <algorithm>

#include "colour/icolor.h"

namespace picker {

namespace {

inline void Store(std::uint8_t* pixel, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  pixel[0] = b;
  pixel[1] = g;
  pixel[2] = r;
}

}  // namespace

void FillHueSatImage(Bgr24Image& image) {
  for (int i = 0; i < kFieldHeight; ++i) {
    std::uint8_t* row = image.ScanLine(kFieldHeight - 1 - i);
    const double saturation = static_cast<double>(i / 100.0L);
    for (int j = 0; j < kFieldWidth; ++j) {
      std::uint8_t r, g, b;
      HsvToRgb(2.0 * j, saturation, 1.0, r, g, b);
      Store(row + 3 * j, r, g, b);
    }
  }
}

std::array<StripColour, kFieldHeight> ValueStripColours(double hueX, double satY) {
  const double hue = hueX * 2;
  const double saturation = static_cast<double>((100 - static_cast<long double>(satY)) / 100);
  std::array<StripColour, kFieldHeight> colours{};
  for (int i = 0; i < kFieldHeight; ++i) {
    StripColour& c = colours[static_cast<std::size_t>(kFieldHeight - 1 - i)];
    HsvToRgb(hue, saturation, static_cast<double>(i / 100.0L), c.r, c.g, c.b);
  }
  return colours;
}

void FillValueStrip(Bgr24Image& image, double hueX, double satY) {
  const std::array<StripColour, kFieldHeight> colours = ValueStripColours(hueX, satY);
  for (int y = 0; y < kFieldHeight; ++y) {
    const StripColour& c = colours[static_cast<std::size_t>(y)];
    std::uint8_t* row = image.ScanLine(y);
    for (int j = 0; j < kBarWidth; ++j) Store(row + 3 * j, c.r, c.g, c.b);
  }
}

PixelRect SegmentPixels(int x, int y, int dx, int dy) {
  const int x2 = x + dx, y2 = y + dy;
  PixelRect rect{std::min(x, x2), std::min(y, y2), std::max(x, x2), std::max(y, y2)};
  if (dy == 0) {
    rect.top -= 1;
    rect.bottom += 1;
  } else {
    rect.left -= 1;
    rect.right += 1;
  }
  return rect;
}

std::array<MarkerArm, 4> MarkerArms(int x, int y) {
  return {{{x - 8, y, 4, 0}, {x + 4, y, 4, 0}, {x, y - 8, 0, 4}, {x, y + 4, 0, 4}}};
}

PixelRect MarkerBounds(int x, int y) {
  PixelRect bounds{x, y, x, y};
  for (const MarkerArm& arm : MarkerArms(x, y)) {
    const PixelRect r = SegmentPixels(arm.x, arm.y, arm.dx, arm.dy);
    bounds = {std::min(bounds.left, r.left), std::min(bounds.top, r.top),
              std::max(bounds.right, r.right), std::max(bounds.bottom, r.bottom)};
  }
  return bounds;
}

}  // namespace picker
