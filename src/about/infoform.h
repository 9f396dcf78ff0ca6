// The About window.
#pragma once

#include "platform/services.h"

class QWidget;

namespace picker {

// Shows the About window modally over `mainWindow` and frees it when it closes.
void ShowInfoForm(Services& services, QWidget* mainWindow);

}  // namespace picker
