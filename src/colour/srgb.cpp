#include "colour/srgb.h"

#include <cmath>

namespace picker {

double SrgbToLinear(std::uint8_t channel) {
  const double c = channel / 255.0;
  return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

}  // namespace picker
