// The forms of a colour that the longer copy menu adds after the six: the texts of CSS,
// a hexadecimal integer and a shader's vector. Each reads back to exactly the colour's
// three bytes, and the ones with decimals are the shortest that do so.
//
// Reading back: a reader turns the text into sRGB values (CSS Color 4's conversions, see
// colour/cssconversions.h) and each value into a byte by rounding value * 255 half up,
// out-of-gamut values clipped to 0 or 255; so Chromium does, measured, and so a shader's
// unsigned normalised store does. A form with decimals is written so that every channel
// lands inside its byte by at least kByteMargin of a step: value * 255 within
// [k - 0.5 + kByteMargin, k + 0.5 - kByteMargin] for byte k (in linear light for OKLCH,
// the same bounds mapped through the transfer curve). OKLCH must land so both in CSS
// Color 4's arithmetic and in Chromium's, which differ by up to 0.64 of a step.
//
// Shortest: each number is the exact value rounded to the nearest at some count of
// decimals (0 to 6); of the counts whose text lands every channel, the shortest text,
// and of equally short ones the one whose channels lie farthest inside their bytes. For
// OKLCH the rounded point is the one whose two readings lie equally far either side of
// each byte's centre (the colour's own OKLCH where they agree).
// Numbers are written with std::to_chars: no locale changes them. README, "The longer
// copy menu", gives the measurements behind these rules.
#pragma once

#include <string>

#include "colour/tcolor.h"

namespace picker {

// How far inside its byte, in steps, every channel of a text with decimals reads back.
// Measured in Chromium over 60,000 colours: with 0.001 two oklch texts drew one step off
// (its arithmetic rounds a little differently from the one here), with 0.005 none; with
// 0 texts on an exact half step (hsl(39.7, 100%, 25%) for red 127) draw one step up.
inline constexpr double kByteMargin = 0.02;

// "#ff8000": lower case.
std::string CssHexText(TColor rgb);

// "rgb(255, 128, 0)"
std::string CssRgbText(TColor rgb);

// "hsl(30.1, 100%, 50%)": hue in degrees, saturation and lightness in percent; hue and
// saturation 0 for greys.
std::string CssHslText(TColor rgb);

// "oklch(73.2% 0.1858 53)": lightness in percent, chroma, hue in degrees; chroma
// and hue 0 where the chroma rounds to 0.
std::string CssOklchText(TColor rgb);

// "0xff8000": red, green and blue as one integer, lower case.
std::string HexIntegerText(TColor rgb);

// "vec3(1, 0.502, 0)": each channel / 255, the shortest decimal x with round(x * 255)
// landing in its byte by kByteMargin; 0 and 1 without decimals.
std::string ShaderVectorText(TColor rgb);

// The CSS name of exactly this colour ("orange"), or the empty text. Of two names for one
// colour it gives the one the spoken colour uses: cyan (not aqua), magenta (not
// fuchsia), grey (not gray) in every grey's name.
std::string CssNameText(TColor rgb);

}  // namespace picker
