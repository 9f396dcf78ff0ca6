#include "screengeometry.h"

#include <algorithm>
#include <cmath>

namespace picker {

namespace {

// A logical position comes from dividing a whole device position by the scale; the
// product can fall a hair short of that whole number again.
constexpr double kTolerance = 1e-6;

}  // namespace

int LogicalPixelOfDevice(int device, double scale) {
  return static_cast<int>(std::ceil((device + 0.5) / scale - kTolerance)) - 1;
}

int DevicePixelOfPoint(double logical, double scale) {
  return static_cast<int>(std::floor(logical * scale + kTolerance));
}

int NativeOffset(int logical, double scale) {
  return static_cast<int>(std::floor(logical * scale + 0.5));
}

int PressedPixel(double local, int boxOffset, double scale) {
  const int device = NativeOffset(boxOffset, scale) + DevicePixelOfPoint(local, scale);
  return LogicalPixelOfDevice(device, scale) - boxOffset;
}

int PressedPixelFromWindow(double inWindow, int boxOffset, int boxSize, double scale) {
  const int device = DevicePixelOfPoint(inWindow, scale);
  const int pixel = LogicalPixelOfDevice(device, scale) - boxOffset;
  // The box's window: its offset and its length, each scaled and rounded.
  const int first = NativeOffset(boxOffset, scale);
  const int end = first + NativeOffset(boxSize, scale);
  if (device < first) return std::min(pixel, -1);
  if (device >= end) return std::max(pixel, boxSize);
  return pixel;
}

OuterSize FramedSize(int clientWidth, int clientHeight, const FrameExtents& frame) {
  return {clientWidth + frame.left + frame.right, clientHeight + frame.top + frame.bottom};
}

WindowPos CenteredWindowPos(const WorkArea& area, int outerWidth, int outerHeight) {
  // C++ integer division truncates toward zero, as the placement needs (-5 / 2 == -2).
  return {(area.right - area.left - outerWidth) / 2, (area.bottom - area.top - outerHeight) / 2};
}

}  // namespace picker
