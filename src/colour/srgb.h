// The sRGB transfer curve, shared by the colour names (CIELAB) and the contrast of texts
// (WCAG luminance).
#pragma once

#include <cstdint>

namespace picker {

// An 8-bit sRGB channel as linear light, 0 to 1 (IEC 61966-2-1).
double SrgbToLinear(std::uint8_t channel);

}  // namespace picker
