// Pixel maths of the hue-saturation field and the value bar: the two images, the
// cross-hair marker, the pixel a marker position is drawn at, and a point brought inside
// a box.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace picker {

constexpr int kFieldWidth = 180;   // hue 0..358 in steps of 2
constexpr int kFieldHeight = 100;  // saturation (field) or value (bar), top = most
constexpr int kBarWidth = 24;
constexpr int kBarMarkerX = 11;

// A 24-bit image written row by row: row 0 at the top, three bytes per pixel in the
// order blue, green, red, rows padded to whole 32-bit words.
class Bgr24Image {
 public:
  Bgr24Image(int width, int height)
      : width_(width),
        height_(height),
        stride_((width * 3 + 3) & ~3),
        bytes_(static_cast<std::size_t>(stride_) * static_cast<std::size_t>(height)) {}
  int Width() const { return width_; }
  int Height() const { return height_; }
  int Stride() const { return stride_; }
  std::uint8_t* ScanLine(int y) { return bytes_.data() + static_cast<std::ptrdiff_t>(y) * stride_; }
  const std::uint8_t* ScanLine(int y) const {
    return bytes_.data() + static_cast<std::ptrdiff_t>(y) * stride_;
  }
  const std::uint8_t* Bits() const { return bytes_.data(); }

 private:
  int width_, height_, stride_;
  std::vector<std::uint8_t> bytes_;
};

// Fills the field image: pixel (x, y) is hue 2x, saturation (99 - y) / 100, value 1.
void FillHueSatImage(Bgr24Image& image);

// One colour of the bar: every column of a row has it.
struct StripColour {
  std::uint8_t r, g, b;
};

// The bar's colours, top row first, for the field marker at (hueX, satY): row y is value
// (99 - y) / 100.
std::array<StripColour, kFieldHeight> ValueStripColours(double hueX, double satY);

// Fills the leftmost kBarWidth columns of the bar image with ValueStripColours.
void FillValueStrip(Bgr24Image& image, double hueX, double satY);

// A rectangle of pixels, both corners inclusive.
struct PixelRect {
  int left, top, right, bottom;
  bool operator==(const PixelRect&) const = default;
};

// The pixels a 3-pixel-wide segment from (x, y) to (x + dx, y + dy) covers; the segment
// runs along one axis.
PixelRect SegmentPixels(int x, int y, int dx, int dy);

// The four arms of the cross-hair centred on (x, y): left, right, up, down. Each runs
// from 8 to 4 pixels off the centre, so the centre and its surroundings stay visible.
struct MarkerArm {
  int x, y, dx, dy;
};
std::array<MarkerArm, 4> MarkerArms(int x, int y);

// The pixels the whole cross-hair centred on (x, y) may cover, before the box's edges
// cut it off: what a moved marker leaves to be drawn again.
PixelRect MarkerBounds(int x, int y);

// The pixel at which a marker position is drawn: its integer part.
inline int MarkerPixel(double position) {
  return static_cast<int>(position);
}

// A point of a box brought inside it, for a display that could not hold the pointer in.
inline int ClampIntoBox(int v, int size) {
  return v < 0 ? 0 : (v >= size ? size - 1 : v);
}

}  // namespace picker
