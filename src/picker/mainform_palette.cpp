// The palette grid of 216 web-safe colours.
#include "picker/mainform.h"

namespace picker {

void TMainForm::FillPalette() {}

}  // namespace picker
