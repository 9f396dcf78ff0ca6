// The six ready-to-paste text forms of a colour (the copy menu's captions), the colour's
// name or hexadecimal form, and the resolution of system colour references.
#pragma once

#include <array>
#include <string>

#include "colour/tcolor.h"

namespace picker {

// How many system colours a reference can name (indices 0..30 of the desktop palette).
constexpr int kSystemColorCount = 31;

// The current RGB value of each system colour, by index; the UI fills it from the
// desktop palette (e.g. index 15 button face, 13 highlight, 14 highlight text, 8 window text).
using SystemColors = std::array<TColor, kSystemColorCount>;

// A colour of 0 or more unchanged; a negative one (a system colour reference) becomes
// the RGB value of the system colour whose index is its low byte. An index outside the
// palette resolves to black, so the result is always a plain RGB value.
TColor ColorToRGB(TColor color, const SystemColors& palette);

// The colour's name from the colour-name table when its value matches a row in all 32
// bits, else "$" and the value in eight uppercase hexadecimal digits (blue, green, red).
std::string ColorToString(TColor color);

// The six texts of a resolved colour, in menu order: channel list, "COLOR=" name or
// hexadecimal value, RGB call, the two cast notations and the HTML-style "#RRGGBB;".
std::array<std::string, 6> ColorToTexts(TColor color);

}  // namespace picker
