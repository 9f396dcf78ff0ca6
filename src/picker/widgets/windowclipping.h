// Controls that the window's size cuts off.
#pragma once

class QWidget;

namespace picker {

// Whether `widget` lies wholly outside its window's client area (the compact window cuts
// off the palette): assistive technology then hears it as not showing.
bool ClippedByWindow(const QWidget* widget);

}  // namespace picker
