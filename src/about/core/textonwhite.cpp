#include "about/core/textonwhite.h"

namespace picker {

namespace {

constexpr double kReadableContrast = 4.5;

}  // namespace

TColor TextColorOnWhite(TColor windowText) {
  return ContrastRatio(windowText, clWhite) >= kReadableContrast ? windowText : clBlack;
}

}  // namespace picker
