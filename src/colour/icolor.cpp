#include "colour/icolor.h"

#include <algorithm>

#include "base/errors.h"
#include "base/format.h"

// Every formula runs in extended precision (long double has a 64-bit mantissa on x86-64)
// and is rounded to a double wherever a value is stored, so the truncated channels come
// out exactly as the colour model defines them.
namespace picker {

namespace {

using Extended = long double;

// Trunc(fraction * 255) of the exact extended product. Converting a long double to an
// integer directly makes the compiler switch the x87 rounding mode for every channel,
// which costs far more than the rest of the conversion; going through the nearest double
// and stepping back when that rounded up gives the same result for the non-negative
// values that channels are.
// The byte takes the low eight bits of the 64-bit truncation, so that a fraction far
// outside 0..1 (which no route of the program passes) still gives a defined byte.
std::uint8_t Channel(double fraction) {
  const Extended product = static_cast<Extended>(fraction) * 255;
  constexpr Extended kLimit = 9.2e18L;  // well inside the 64-bit integers
  if (!(product > -kLimit && product < kLimit)) return 0;
  auto truncated = static_cast<std::int64_t>(static_cast<double>(product));
  if (truncated > product) --truncated;
  return static_cast<std::uint8_t>(truncated);
}

[[noreturn, gnu::cold]] void HueOutOfRange(const char* message, double H, int line) {
  throw EAssertionFailed(message + FloatToStr(H), "iColor", line);
}

}  // namespace

void RgbToHsv(std::uint8_t R, std::uint8_t G, std::uint8_t B, double& H, double& S, double& V) {
  const int max = std::max<int>(R, std::max<int>(G, B));
  const int min = std::min<int>(R, std::min<int>(G, B));
  const int delta = max - min;
  S = max == 0 ? 0.0 : static_cast<double>(static_cast<Extended>(delta) / max);
  H = 0.0;
  if (S != 0.0) {
    double x;
    if (max == R) {
      x = static_cast<double>(static_cast<Extended>(G - B) / delta + 0);
    } else if (max == G) {
      x = static_cast<double>(static_cast<Extended>(B - R) / delta + 2);
    } else {
      x = static_cast<double>(static_cast<Extended>(R - G) / delta + 4);
    }
    H = static_cast<double>(static_cast<Extended>(x) * 60);
    if (H < 0) H = static_cast<double>(static_cast<Extended>(H) + 360);
  }
  V = static_cast<double>(static_cast<Extended>(max) / 255);
}

void HsvToRgb(double H, double S, double V, std::uint8_t& R, std::uint8_t& G, std::uint8_t& B) {
  if (H < 0) HueOutOfRange("0 >   H:", H, 88);
  if (H > 360) HueOutOfRange("H > 360:", H, 89);
  if (H == 360) H = 0;
  if (S == 0) {
    R = G = B = Channel(V);
    return;
  }
  const Extended s = S;
  const Extended v = V;
  const double h = static_cast<double>(static_cast<Extended>(H) / 60);
  const int sector = static_cast<int>(h);
  const double f = static_cast<double>(static_cast<Extended>(h) - sector);
  const double p = static_cast<double>((1 - s) * v);
  const double q = static_cast<double>((1 - s * f) * v);
  const double t = static_cast<double>((1 - (1 - static_cast<Extended>(f)) * s) * v);
  switch (sector) {
    case 0:
      R = Channel(V), G = Channel(t), B = Channel(p);
      break;
    case 1:
      R = Channel(q), G = Channel(V), B = Channel(p);
      break;
    case 2:
      R = Channel(p), G = Channel(V), B = Channel(t);
      break;
    case 3:
      R = Channel(p), G = Channel(q), B = Channel(V);
      break;
    case 4:
      R = Channel(t), G = Channel(p), B = Channel(V);
      break;
    case 5:
      R = Channel(V), G = Channel(p), B = Channel(q);
      break;
    default:
      break;  // cannot happen once the hue is in range
  }
}

}  // namespace picker
