// The swatch as an eyedropper (left button) and the opener of the copy menu (right button).
#include "picker/mainform.h"

namespace picker {

void TMainForm::PnlColorMouseDown(ColorPanel*, Qt::MouseButton, Qt::KeyboardModifiers, int, int) {}

void TMainForm::PnlColorMouseUp(ColorPanel*, Qt::MouseButton, Qt::KeyboardModifiers, int, int) {}

}  // namespace picker
