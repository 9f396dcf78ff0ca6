// Moves the pointer by device pixels and holds pointer and keyboard for a pick aimed from
// the keyboard, on the X server.
#pragma once

#include "platform/services.h"

namespace picker {

class X11PickPointer : public PickPointer {
 public:
  // Warps the pointer relative to where it is, in the root window's device pixels.
  void MoveBy(int dx, int dy) override;
  // An active grab of pointer and keyboard for the window, through the toolkit (which
  // grabs with the input extension it reads the pointer with); false when the server
  // answers AlreadyGrabbed, Frozen or NotViewable to a core grab tried first.
  bool Hold(QWidget* window) override;
  void Release() override;

 private:
  QWidget* held_ = nullptr;
};

}  // namespace picker
