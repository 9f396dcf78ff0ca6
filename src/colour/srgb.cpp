#include "colour/srgb.h"

#include <cmath>

namespace picker {

double SrgbToLinearLight(double value) {
  const double magnitude = std::abs(value);
  if (magnitude <= 0.04045) return value / 12.92;
  return std::copysign(std::pow((magnitude + 0.055) / 1.055, 2.4), value);
}

double LinearLightToSrgb(double linear) {
  const double magnitude = std::abs(linear);
  if (magnitude <= 0.0031308) return 12.92 * linear;
  return std::copysign(1.055 * std::pow(magnitude, 1 / 2.4) - 0.055, linear);
}

double SrgbToLinear(std::uint8_t channel) {
  return SrgbToLinearLight(channel / 255.0);
}

Triple LinearSrgbToXyz(const Triple& rgb) {
  return Multiply(kLinearSrgbToXyz, rgb);
}

Triple XyzToLinearSrgb(const Triple& xyz) {
  return Multiply(kXyzToLinearSrgb, xyz);
}

}  // namespace picker
