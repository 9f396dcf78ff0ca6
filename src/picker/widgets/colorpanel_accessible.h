// What assistive technology sees of the swatch: the current colour spoken as its name
// ("Current colour: #FF8000, red 255, ..., near dark orange"), a change of it announced,
// and an action that opens the copy menu.
#pragma once

#include "colour/tcolor.h"

class QAccessibleInterface;
class QObject;
class QString;

namespace picker {

class ColorPanel;

// An accessible-interface factory: the swatch's interface for every ColorPanel.
QAccessibleInterface* ColorPanelAccessibleFactory(const QString& className, QObject* object);

// A swatch colour in the swatch's words, without the channels: "#FF8000, near dark orange".
QString SpokenSwatchColour(TColor swatch);

// Tells assistive technology that the swatch's colour, and so its name, has changed.
void AnnounceColorChange(ColorPanel* panel);

}  // namespace picker
