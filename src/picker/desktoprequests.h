// What the desktop's requests (a launcher's click, the desktop actions "pick" and
// "pick-copy", a shortcut bound to them) do to the running program: the one window shows
// and takes the focus, and the actions start the pick from the keyboard.
#pragma once

#include "platform/services.h"

namespace picker {

class TMainForm;

// Answers `request` for `window`; `token` is the desktop's token for taking the focus.
void AnswerDesktopRequest(WindowActivator& activator, TMainForm& window, DesktopRequest request,
                          const std::string& token);

// Offers the program on the desktop's bus, where the services have an entry there, and
// answers its requests for `window` until the window is gone.
void OfferToDesktop(Services& services, TMainForm& window);

}  // namespace picker
