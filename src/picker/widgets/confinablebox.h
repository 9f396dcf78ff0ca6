// Boxes that hold the pointer while pressed.
#pragma once

class QWidget;

namespace picker {

class PointerConfiner;

// Readies `box` for holding the pointer, which on X takes a native window of its own.
// The boxes are readied the first time the full window shows: the compact window never
// shows them, and each native window costs start-up time.
void MakeBoxConfinable(PointerConfiner& confiner, QWidget* box);

}  // namespace picker
