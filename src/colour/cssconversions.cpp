#include "colour/cssconversions.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace picker {

namespace {

// CSS Color 4's OKLab matrices (its sample code, conversions.js).
constexpr Matrix3 kXyzToLms = {{{0.8190224379967030, 0.3619062600528904, -0.1288737815209879},
                                {0.0329836539323885, 0.9292868615863434, 0.0361446663506424},
                                {0.0481771893596242, 0.2642395317527308, 0.6335478284694309}}};
constexpr Matrix3 kLmsToOklab = {{{0.2104542683093140, 0.7936177747023054, -0.0040720430116193},
                                  {1.9779985324311684, -2.4285922420485799, 0.4505937096174110},
                                  {0.0259040424655478, 0.7827717124575296, -0.8086757549230774}}};
constexpr Matrix3 kOklabToLms = {{{1.0, 0.3963377773761749, 0.2158037573099136},
                                  {1.0, -0.1055613458156586, -0.0638541728258133},
                                  {1.0, -0.0894841775298119, -1.2914855480194092}}};
constexpr Matrix3 kLmsToXyz = {{{1.2268798758459243, -0.5578149944602171, 0.2813910456659647},
                                {-0.0405757452148008, 1.1122868032803170, -0.0717110580655164},
                                {-0.0763729366746601, -0.4214933324022432, 1.5869240198367816}}};

// Skia's D50 adaptation: Bradford's cone matrix and its published inverse, the D65
// white from its CIE chromaticity (0.3127, 0.3290) and the ICC D50 white.
constexpr Matrix3 kBradford = {
    {{0.8951, 0.2664, -0.1614}, {-0.7502, 1.7135, 0.0367}, {0.0389, -0.0685, 1.0296}}};
constexpr Matrix3 kBradfordInverse = {{{0.9869929, -0.1470543, 0.1599627},
                                       {0.4323053, 0.5183603, 0.0492912},
                                       {-0.0085287, 0.0400428, 0.9684867}}};
constexpr Triple kD65White = {0.3127 / 0.3290, 1.0, (1 - 0.3127 - 0.3290) / 0.3290};
constexpr Triple kD50White = {0.96422, 1.0, 0.82521};
// Skia's sRGB profile: linear sRGB to XYZ adapted to D50.
constexpr Matrix3 kSkiaSrgbToXyzD50 = {{{0.436065674, 0.385147095, 0.143066406},
                                        {0.222488403, 0.716873169, 0.060607910},
                                        {0.013916016, 0.097076416, 0.714096069}}};

constexpr Matrix3 SkiaD65ToD50() {
  const Triple from = Multiply(kBradford, kD65White);
  const Triple to = Multiply(kBradford, kD50White);
  const Matrix3 scale = {
      {{to[0] / from[0], 0, 0}, {0, to[1] / from[1], 0}, {0, 0, to[2] / from[2]}}};
  return Multiply(kBradfordInverse, Multiply(scale, kBradford));
}

constexpr OklabReading kCssReading = {kOklabToLms, Multiply(kXyzToLinearSrgb, kLmsToXyz)};
constexpr OklabReading kChromiumReading = {
    kOklabToLms, Multiply(Inverse(kSkiaSrgbToXyzD50), Multiply(SkiaD65ToD50(), kLmsToXyz))};

Triple Cubed(Triple v) {
  for (double& x : v) x = x * x * x;
  return v;
}

Triple EncodeSrgb(Triple v) {
  for (double& x : v) x = LinearLightToSrgb(x);
  return v;
}

}  // namespace

Triple XyzToOklab(const Triple& xyz) {
  Triple lms = Multiply(kXyzToLms, xyz);
  for (double& x : lms) x = std::cbrt(x);
  return Multiply(kLmsToOklab, lms);
}

Triple OklabToXyz(const Triple& lab) {
  return Multiply(kLmsToXyz, Cubed(Multiply(kOklabToLms, lab)));
}

Triple OklabToOklch(const Triple& lab) {
  const double chroma = std::hypot(lab[1], lab[2]);
  double hue = std::atan2(lab[2], lab[1]) * (180 / std::numbers::pi);
  if (hue < 0) hue += 360;
  return {lab[0], chroma, chroma == 0 ? 0.0 : hue};
}

Triple OklchToOklab(const Triple& lch) {
  const double radians = lch[2] * (std::numbers::pi / 180);
  return {lch[0], lch[1] * std::cos(radians), lch[1] * std::sin(radians)};
}

Triple SrgbToOklch(const Triple& rgb) {
  const Triple linear = {SrgbToLinearLight(rgb[0]), SrgbToLinearLight(rgb[1]),
                         SrgbToLinearLight(rgb[2])};
  return OklabToOklch(XyzToOklab(LinearSrgbToXyz(linear)));
}

Triple OklchToSrgb(const Triple& lch) {
  return EncodeSrgb(LinearSrgbOf(kCssReading, OklchToOklab(lch)));
}

Triple SrgbToHsl(const Triple& rgb) {
  const double max = std::max({rgb[0], rgb[1], rgb[2]});
  const double min = std::min({rgb[0], rgb[1], rgb[2]});
  const double lightness = (max + min) / 2;
  const double range = max - min;
  if (range == 0) return {0, 0, lightness * 100};
  const double saturation =
      lightness == 0 || lightness == 1 ? 0 : (max - lightness) / std::min(lightness, 1 - lightness);
  double hue;
  if (max == rgb[0]) {
    hue = (rgb[1] - rgb[2]) / range + (rgb[1] < rgb[2] ? 6 : 0);
  } else if (max == rgb[1]) {
    hue = (rgb[2] - rgb[0]) / range + 2;
  } else {
    hue = (rgb[0] - rgb[1]) / range + 4;
  }
  return {hue * 60, saturation * 100, lightness * 100};
}

Triple HslToSrgb(const Triple& hsl) {
  double hue = std::fmod(hsl[0], 360);
  if (hue < 0) hue += 360;
  const double saturation = hsl[1] / 100;
  const double lightness = hsl[2] / 100;
  const double a = saturation * std::min(lightness, 1 - lightness);
  const auto channel = [&](double n) {
    const double k = std::fmod(n + hue / 30, 12);
    return lightness - a * std::max(-1.0, std::min({k - 3, 9 - k, 1.0}));
  };
  return {channel(0), channel(8), channel(4)};
}

Triple LinearSrgbOf(const OklabReading& reading, const Triple& lab) {
  return Multiply(reading.lmsToLinearSrgb, Cubed(Multiply(reading.toLms, lab)));
}

const OklabReading& CssOklabReading() {
  return kCssReading;
}

const OklabReading& ChromiumOklabReading() {
  return kChromiumReading;
}

Triple ChromiumOklchToSrgb(const Triple& lch) {
  return EncodeSrgb(LinearSrgbOf(kChromiumReading, OklchToOklab(lch)));
}

}  // namespace picker
