// One request to the desktop portal (org.freedesktop.portal.Desktop on the session bus):
// the call, then the answer the portal sends later on a request object of its own. Shared
// by the portal's colour pick and its screenshot.
#pragma once

#include <QString>
#include <QVariantMap>
#include <chrono>
#include <optional>

namespace picker {

// What the portal answered: 0 success, 1 cancelled by the user, 2 failed.
struct PortalAnswer {
  uint code = 2;
  QVariantMap results;
};

// The version of a portal interface ("org.freedesktop.portal.Screenshot"); 0 when no
// portal answers within `bound`.
uint PortalVersion(const QString& interface, std::chrono::milliseconds bound);

// Calls `method` of the portal's `interface` with an empty parent window and `options`
// (a handle token of ours added), and waits for its answer: at most `callBound` for the
// call, `answerBound` for the answer. Nothing when the bus is missing, the call failed, or
// no answer came in time (the request is then withdrawn, so that a dialog the portal shows
// closes where its backend lets it). Waits in a local event loop, so the program keeps
// answering the user meanwhile.
std::optional<PortalAnswer> AskPortal(const QString& interface, const QString& method,
                                      QVariantMap options, std::chrono::milliseconds callBound,
                                      std::chrono::milliseconds answerBound);

}  // namespace picker
