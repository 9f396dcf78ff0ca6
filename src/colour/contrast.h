// How well one colour reads on another, by the two measures designers meet: the WCAG 2
// contrast ratio with its pass levels, and APCA's lightness contrast Lc as its authors'
// reference code for WCAG 3 drafts (APCA-W3 0.1.9, constants 0.0.98G-4g) computes it.
// Both from plain 8-bit sRGB colours; the texts never depend on the locale.
#pragma once

#include <string>

#include "colour/tcolor.h"

namespace picker {

// Relative luminance of a plain RGB colour as the WCAG 2 text defines it: the sRGB
// channels linearised and weighted 0.2126, 0.7152, 0.0722. From 0 (black) to 1 (white).
double RelativeLuminance(TColor color);

// Contrast ratio of two plain RGB colours as the WCAG define it, (L1 + 0.05) / (L2 + 0.05)
// with L1 the lighter: from 1 (the same luminance) to 21 (black on white). Symmetric.
double ContrastRatio(TColor a, TColor b);

// APCA's screen luminance Y of a plain RGB colour: each channel (byte / 255) raised to 2.4,
// weighted by APCA's own sRGB coefficients.
double ApcaLuminance(TColor color);

// APCA's lightness contrast Lc of `text` on `background`: positive for dark text on a
// light background, negative for light on dark, 0 below APCA's low-contrast cut-off. Near
// black is softly clamped as APCA does; the result lies within about -108 to 106.
double ApcaLc(TColor text, TColor background);

// The WCAG 2 level a ratio passes: AAA from 7:1, AA from 4.5:1, AA for large text from 3:1.
enum class WcagLevel { kNone, kAaLarge, kAa, kAaa };
WcagLevel WcagLevelOf(double ratio);
// "AAA", "AA", "AA large", or empty for kNone.
const char* WcagLevelText(WcagLevel level);

// Both measures of `text` on `background`.
struct Contrast {
  double ratio = 1;
  double lc = 0;
  WcagLevel level = WcagLevel::kNone;
};
Contrast ContrastOf(TColor text, TColor background);

// The ratio with two decimals, never rounded up (4.4999 reads "4.49"), so that the shown
// figure never reaches a level the ratio itself misses: "4.52".
std::string RatioDigits(double ratio);
// Lc as a whole number rounded toward zero: "68", "-45", "0".
std::string LcDigits(double lc);

// The ratio as copied: "4.52:1".
std::string RatioText(const Contrast& contrast);
// One line for the screen: "4.52:1 AA · Lc 68", "2.10:1 · Lc 30" where no level passes.
std::string ContrastLine(const Contrast& contrast);
// The same in words for assistive technology: "contrast 4.52 to 1, AA, Lc 68".
std::string ContrastWords(const Contrast& contrast);

}  // namespace picker
