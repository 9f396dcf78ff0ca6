// Conversions between red, green and blue bytes and hue, saturation and value
// (hexcone model: red first on ties, hue 360 taken as 0, channels truncated).
#pragma once

#include <cstdint>

namespace picker {

// H in degrees (0 <= H < 360), S and V as fractions (0..1).
void RgbToHsv(std::uint8_t R, std::uint8_t G, std::uint8_t B, double& H, double& S, double& V);

// H in degrees (0..360, 360 taken as 0), S and V as fractions. Throws EAssertionFailed
// for a hue outside 0..360, leaving R, G and B untouched.
void HsvToRgb(double H, double S, double V, std::uint8_t& R, std::uint8_t& G, std::uint8_t& B);

}  // namespace picker
