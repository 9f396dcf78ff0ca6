#include "picker/desktoprequests.h"

#include <QPointer>

#include "picker/mainform.h"

namespace picker {

void AnswerDesktopRequest(WindowActivator& activator, TMainForm& window, DesktopRequest request,
                          const std::string& token) {
  // Shown first: the pick's colour lands in the window, and on Wayland the window needs
  // the focus that the token gives for the clipboard to take a copy.
  activator.Activate(&window, token);
  switch (request) {
    case DesktopRequest::kShow:
      break;
    case DesktopRequest::kPick:
      window.StartKeyboardPick(TMainForm::PickThen::kTake);
      break;
    case DesktopRequest::kPickAndCopy:
      window.StartKeyboardPick(TMainForm::PickThen::kTakeAndCopyHex);
      break;
  }
}

void OfferToDesktop(Services& services, TMainForm& window) {
  if (!services.desktopEntry || !services.activator) return;
  services.desktopEntry->Offer(
      [&activator = *services.activator, form = QPointer<TMainForm>(&window)](
          DesktopRequest request, const std::string& token) {
        if (form) AnswerDesktopRequest(activator, *form, request, token);
      });
}

}  // namespace picker
