// The colour of the About window's texts, which stand on a white panel whatever the
// desktop's colour scheme.
#pragma once

#include "colour/contrast.h"
#include "colour/tcolor.h"

namespace picker {

// The desktop's window-text colour where it reads well on white (a contrast ratio of at
// least 4.5 : 1), else black: a light text colour of a dark scheme would vanish there.
TColor TextColorOnWhite(TColor windowText);

}  // namespace picker
