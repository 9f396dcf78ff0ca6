// Controls that the window's size cuts off, and how assistive technology hears of it.
#pragma once

#include <QList>

class QWidget;

namespace picker {

// Whether `widget` lies wholly outside its window's client area (the compact window cuts
// off the palette): assistive technology then hears it as not showing.
bool ClippedByWindow(const QWidget* widget);

// Tells assistive technology, at each resize of `window`, that the showing state of
// `parts` and everything in them may have changed.
void WatchClipping(QWidget* window, QList<QWidget*> parts);

}  // namespace picker
