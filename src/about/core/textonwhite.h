// The colour of the About window's texts, which stand on a white panel whatever the
// desktop's colour scheme.
#pragma once

#include "colour/tcolor.h"

namespace picker {

// Contrast ratio of two plain RGB colours as the WCAG define it: from 1 (the same
// luminance) to 21 (black on white).
double ContrastRatio(TColor a, TColor b);

// The desktop's window-text colour where it reads well on white (a contrast ratio of at
// least 4.5 : 1), else black: a light text colour of a dark scheme would vanish there.
TColor TextColorOnWhite(TColor windowText);

}  // namespace picker
