#include "about/core/textonwhite.h"

#include <algorithm>
#include <cmath>

namespace picker {

namespace {

constexpr double kReadableContrast = 4.5;

// sRGB channel to linear light.
double Linear(std::uint8_t channel) {
  const double c = channel / 255.0;
  return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double RelativeLuminance(TColor color) {
  return 0.2126 * Linear(RedOf(color)) + 0.7152 * Linear(GreenOf(color)) +
         0.0722 * Linear(BlueOf(color));
}

}  // namespace

double ContrastRatio(TColor a, TColor b) {
  const double la = RelativeLuminance(a), lb = RelativeLuminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

TColor TextColorOnWhite(TColor windowText) {
  return ContrastRatio(windowText, clWhite) >= kReadableContrast ? windowText : clBlack;
}

}  // namespace picker
