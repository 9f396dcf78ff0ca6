#include "base/screengeometry.h"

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

Rect DeviceRectOf(const ScreenArea& screen) {
  return {screen.left, screen.top, static_cast<int>(std::lround(screen.width * screen.ratio)),
          static_cast<int>(std::lround(screen.height * screen.ratio))};
}

std::optional<std::size_t> ScreenOfDevicePixel(Point device,
                                               const std::vector<ScreenArea>& screens) {
  for (std::size_t i = 0; i < screens.size(); ++i) {
    const Rect r = DeviceRectOf(screens[i]);
    if (device.x >= r.left && device.y >= r.top && device.x < r.Right() && device.y < r.Bottom()) {
      return i;
    }
  }
  return std::nullopt;
}

std::optional<std::size_t> ScreenOfLogicalPoint(Point logical,
                                                const std::vector<ScreenArea>& screens) {
  for (std::size_t i = 0; i < screens.size(); ++i) {
    const Rect r = screens[i].Logical();
    if (logical.x >= r.left && logical.y >= r.top && logical.x < r.Right() &&
        logical.y < r.Bottom()) {
      return i;
    }
  }
  return std::nullopt;
}

Point LogicalToDevice(Point logical, const ScreenArea& screen) {
  return {screen.left + static_cast<int>(std::floor((logical.x - screen.left) * screen.ratio)),
          screen.top + static_cast<int>(std::floor((logical.y - screen.top) * screen.ratio))};
}

Point DeviceToLogical(Point device, const ScreenArea& screen) {
  return {screen.left + static_cast<int>(std::floor((device.x - screen.left) / screen.ratio)),
          screen.top + static_cast<int>(std::floor((device.y - screen.top) / screen.ratio))};
}

}  // namespace picker
