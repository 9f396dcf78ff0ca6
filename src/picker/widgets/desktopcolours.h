// Colour values as this desktop shows them: the stand-ins for the system colours that
// a reference can name, and the conversion of any colour value to a QColor.
#pragma once

#include <QColor>

#include "colour/colortexts.h"

namespace picker {

// The desktop's colours standing in for the system colours a reference can name.
SystemColors DesktopSystemColors();

// A plain RGB value as it is; a system colour reference as the desktop's colour for it.
// The desktop's colours are read only for a reference.
TColor DesktopRgb(TColor color);

// The colour a TColor shows on this desktop (DesktopRgb as a QColor).
QColor ToQColor(TColor color);

}  // namespace picker
