// Texts that assistive technology speaks for the colour and the markers. Their numbers
// are plain decimal digits whatever the locale.
#pragma once

#include <string>

#include "colour/namedcolours.h"

namespace picker {

// "Current colour: #FF8000, red 255, green 128, blue 0, near dark orange": the nearest
// named colour, without "near" when the colour is exactly that one.
std::string SpokenColour(Rgb rgb);

// The same without "Current colour: " ("#FF8000, red 255, ..."), for a colour that is
// only looked at, as under the loupe.
std::string SpokenColourValue(Rgb rgb);

// "#FF8000, near dark orange": the colour in the swatch's words, without the channels,
// for texts that carry it beside something else.
std::string ShortSpokenColour(Rgb rgb);

// "near dark orange", or "dark orange" for exactly that colour.
std::string SpokenColourName(Rgb rgb);

// "hue 30 degrees, saturation 100 percent" for the hue–saturation field's marker, hue in
// degrees and saturation in percent, each rounded to a whole number.
std::string SpokenHueSaturation(double hue, double saturation);

// "value 100 percent" for the value bar's marker, in percent, rounded.
std::string SpokenValue(double value);

}  // namespace picker
