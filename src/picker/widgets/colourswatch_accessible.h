// What assistive technology sees of the swatch: the current colour spoken as its name
// ("Current colour: #FF8000, red 255, ..., near dark orange"), a change of it announced,
// and the actions its owner gave it.
#pragma once

#include "colour/tcolor.h"

class QAccessibleInterface;
class QObject;
class QString;

namespace picker {

class ColourSwatch;

// An accessible-interface factory: the swatch's interface for every ColourSwatch.
QAccessibleInterface* ColourSwatchAccessibleFactory(const QString& className, QObject* object);

// A swatch colour in the swatch's words, without the channels: "#FF8000, near dark orange".
QString SpokenSwatchColour(TColor swatch);

// Tells assistive technology that the swatch's colour, and so its name, has changed.
void AnnounceColourChange(ColourSwatch* swatch);

}  // namespace picker
