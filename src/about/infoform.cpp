#include "infoform.h"

namespace picker {

void ShowInfoForm(Services&, QWidget*) {}

}  // namespace picker
