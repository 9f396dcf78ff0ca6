/*
 * Measures how well a colour stands out on white from the luminance of both, and replaces one that
 * falls short with black.
 */
#include "about/core/textonwhite.h"

#include <algorithm>

#include "colour/srgb.h"

namespace picker {

namespace {

constexpr double kReadableContrast = 4.5;

double RelativeLuminance(TColor color) {
  return 0.2126 * SrgbToLinear(RedOf(color)) + 0.7152 * SrgbToLinear(GreenOf(color)) +
         0.0722 * SrgbToLinear(BlueOf(color));
}

}  // namespace

double ContrastRatio(TColor a, TColor b) {
  const double la = RelativeLuminance(a), lb = RelativeLuminance(b);
  // The lighter colour goes on top, so argument order does not matter. Black on white gives 1.05 /
  // 0.05 = 21.
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

TColor TextColorOnWhite(TColor windowText) {
  return ContrastRatio(windowText, clWhite) >= kReadableContrast ? windowText : clBlack;
}

}  // namespace picker
