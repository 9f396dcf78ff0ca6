#include "platform/core/heldpointer.h"

#include <algorithm>
#include <cmath>

namespace picker {

HeldPointer::HeldPointer(int x, int y, int width, int height)
    : x_(Clamp(x, width)), y_(Clamp(y, height)), width_(width), height_(height) {}

bool HeldPointer::Follow(double dx, double dy) {
  const int wasX = X(), wasY = Y();
  x_ = Clamp(x_ + dx, width_);
  y_ = Clamp(y_ + dy, height_);
  return X() != wasX || Y() != wasY;
}

double HeldPointer::Clamp(double at, int extent) {
  // Held on the last pixel, not past it: moving back starts from the edge at once.
  return std::clamp(at, 0.0, std::max(0, extent - 1) * 1.0);
}

int HeldPointer::Pixel(double at, int extent) {
  return std::clamp(static_cast<int>(std::lround(at)), 0, std::max(0, extent - 1));
}

}  // namespace picker
