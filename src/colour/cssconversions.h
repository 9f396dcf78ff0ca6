// The colour conversions of CSS Color 4 in double precision, as its sample code defines
// them: XYZ (D65) <-> OKLab <-> OKLCH and HSL (sRGB's curve and its matrices to and from
// XYZ are srgb.h's); and the arithmetic by which Chromium reads an OKLab colour, which
// differs (below).
//
// sRGB values are 0 to 1 in gamut (a byte is value * 255); OKLab's L is 0 to 1, OKLCH's
// hue is in degrees, 0 to 360; HSL's hue is in degrees, its saturation and lightness in
// percent, 0 to 100, as CSS writes them.
#pragma once

#include "colour/srgb.h"

namespace picker {

Triple XyzToOklab(const Triple& xyz);
Triple OklabToXyz(const Triple& lab);
// Chroma and hue of a colour whose a and b are both 0 are 0.
Triple OklabToOklch(const Triple& lab);
Triple OklchToOklab(const Triple& lch);

// The whole way between sRGB values and OKLCH.
Triple SrgbToOklch(const Triple& rgb);
Triple OklchToSrgb(const Triple& lch);

// HSL of an sRGB colour: hue 0 and saturation 0 for greys.
Triple SrgbToHsl(const Triple& rgb);
Triple HslToSrgb(const Triple& hsl);

// How a reader turns an OKLab colour into linear sRGB: OKLab to non-linear LMS, cubed, to
// linear sRGB. The two matrices are all that differ between CSS Color 4 and Chromium.
struct OklabReading {
  Matrix3 toLms;
  Matrix3 lmsToLinearSrgb;
};

Triple LinearSrgbOf(const OklabReading& reading, const Triple& lab);

// CSS Color 4's: its OKLab matrices, then XYZ (D65) to linear sRGB.
const OklabReading& CssOklabReading();

// Chromium's, measured (Debian's Chromium 156): CSS Color 4's OKLab matrices, then XYZ
// adapted from D65 to D50 by Bradford's transform as Skia computes it, and the inverse of
// Skia's D50 sRGB profile matrix. It matches the browser's bytes to within 0.002 of a
// step; CSS Color 4's arithmetic differs from it by up to 0.64 of a step where one
// channel is dark and another bright (8, 255, 24).
const OklabReading& ChromiumOklabReading();

// sRGB values of an OKLCH colour as Chromium reads them.
Triple ChromiumOklchToSrgb(const Triple& lch);

}  // namespace picker
