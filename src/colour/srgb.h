// sRGB in one place: its transfer curve and its matrices to and from CIE XYZ (D65), shared
// by the CSS conversions (OKLCH), the colour names (CIELAB) and the contrast of texts
// (WCAG luminance).
#pragma once

#include <cstdint>

#include "colour/matrix3.h"

namespace picker {

// An sRGB value (0 to 1 in gamut) as linear light and back (IEC 61966-2-1), extended to
// negative values by symmetry as CSS Color 4 extends it.
double SrgbToLinearLight(double value);
double LinearLightToSrgb(double linear);

// An 8-bit sRGB channel as linear light, 0 to 1.
double SrgbToLinear(std::uint8_t channel);

// Linear sRGB to XYZ (D65) and back: CSS Color 4's matrices, in exact fractions.
inline constexpr Matrix3 kLinearSrgbToXyz = {
    {{506752.0 / 1228815, 87881.0 / 245763, 12673.0 / 70218},
     {87098.0 / 409605, 175762.0 / 245763, 12673.0 / 175545},
     {7918.0 / 409605, 87881.0 / 737289, 1001167.0 / 1053270}}};
inline constexpr Matrix3 kXyzToLinearSrgb = {
    {{12831.0 / 3959, -329.0 / 214, -1974.0 / 3959},
     {-851781.0 / 878810, 1648619.0 / 878810, 36519.0 / 878810},
     {705.0 / 12673, -2585.0 / 12673, 705.0 / 667}}};

// The white of sRGB, (1, 1, 1), in XYZ: the D65 white that CIELAB is taken relative to.
inline constexpr Triple kSrgbWhiteXyz = Multiply(kLinearSrgbToXyz, Triple{1.0, 1.0, 1.0});

Triple LinearSrgbToXyz(const Triple& rgb);
Triple XyzToLinearSrgb(const Triple& xyz);

}  // namespace picker
