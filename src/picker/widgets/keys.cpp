/*
 * Translates toolkit key codes through two independent switches, with modifiers left to the
 * caller.
 */
#include "picker/widgets/keys.h"

#include <Qt>

namespace picker {

std::optional<ArrowKey> ArrowOfKey(int key) {
  switch (key) {
    case Qt::Key_Left:
      return ArrowKey::kLeft;
    case Qt::Key_Right:
      return ArrowKey::kRight;
    case Qt::Key_Up:
      return ArrowKey::kUp;
    case Qt::Key_Down:
      return ArrowKey::kDown;
    default:
      return std::nullopt;
  }
}

std::optional<FieldStep> FieldStepOfKey(int key) {
  switch (key) {
    case Qt::Key_PageUp:
      return FieldStep::PageUp;
    case Qt::Key_PageDown:
      return FieldStep::PageDown;
    // Up and Down are also arrows in ArrowOfKey, so the caller's context decides which meaning
    // applies; Left and Right step no number.
    case Qt::Key_Up:
      return FieldStep::Up;
    case Qt::Key_Down:
      return FieldStep::Down;
    default:
      return std::nullopt;
  }
}

}  // namespace picker
