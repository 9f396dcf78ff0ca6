// What assistive technology sees of the palette grid: a table of the grid's cells, each
// named by its text, the current cell selected (and focused while the grid has the
// focus). A change of the current cell is announced.
#pragma once

class QAccessibleInterface;
class QObject;
class QString;

namespace picker {

class PaletteGrid;

// An accessible-interface factory: the table for every PaletteGrid, nothing otherwise.
QAccessibleInterface* PaletteGridAccessibleFactory(const QString& className, QObject* object);

// Tells assistive technology that the grid's current cell has changed from the given one.
void AnnounceCurrentCell(PaletteGrid* grid, int previousCol, int previousRow);

}  // namespace picker
