// What the main window's panels share: boxes that hold the pointer while pressed, and
// how assistive technology hears the parts that the compact window cuts off.
#pragma once

#include <QList>

class QWidget;

namespace picker {

class PointerConfiner;

// Readies `box` for holding the pointer, which on X takes a native window of its own.
// The boxes are readied the first time the full window shows: the compact window never
// shows them, and each native window costs start-up time.
void MakeBoxConfinable(PointerConfiner& confiner, QWidget* box);

// The hue-saturation strip's frames and boxes as panes and canvases that are heard as not
// showing while the compact window cuts them off; once per program.
void InstallWindowPartAccessibility();

// Tells assistive technology, at each resize of `window`, that the showing state of
// `panels` and everything in them may have changed.
void WatchClipping(QWidget* window, QList<QWidget*> panels);

}  // namespace picker
