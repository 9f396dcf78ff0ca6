// What a control needs before the desktop's pointer confinement can hold the pointer in it.
#pragma once

class QWidget;

namespace picker {

// On X11 the pointer is confined to a window, so the control gets an X window of its own,
// a direct child of its top-level window.
// On Wayland the compositor confines the pointer to a region of the window's own surface
// and only while that surface has the pointer: a child surface would take the pointer
// from it, so the control stays part of its window.
void MakeConfinable(QWidget* control);

}  // namespace picker
