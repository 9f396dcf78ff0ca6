// The named colours of CSS and the nearest of them to any colour, by the CIEDE2000
// colour difference in CIELAB: words a listener can picture, for the spoken colour.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace picker {

// Three plain channels rather than a TColor: these colours are never system colour
// references, and the colour science reads channels, not the packed value.
struct Rgb {
  std::uint8_t r = 0, g = 0, b = 0;
  friend bool operator==(const Rgb&, const Rgb&) = default;
};

struct Lab {
  double l = 0, a = 0, b = 0;
};

struct NamedColour {
  std::string_view name;  // in words: "dark orange", "light sea green"
  Rgb rgb;
};

// The CSS named colours, one entry per distinct colour (grey, cyan and magenta stand
// for their synonyms gray, aqua and fuchsia).
std::span<const NamedColour> CssNamedColours();

// sRGB (D65) to CIELAB with the D65 white point.
Lab ToLab(Rgb rgb);

// The CIEDE2000 colour difference (kL = kC = kH = 1).
double DeltaE2000(const Lab& x, const Lab& y);

// The named colour at the least difference; the earlier in the table on a tie.
const NamedColour& NearestNamedColour(Rgb rgb);

}  // namespace picker
