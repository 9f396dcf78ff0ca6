// The desktop portal's colour picker (org.freedesktop.portal.Screenshot.PickColor on the
// session bus): on Wayland no client may read the screen, but the portal lets the user
// point at a pixel and hands its colour back.
#pragma once

#include <chrono>
#include <optional>

#include "colour/tcolor.h"

namespace picker {

// A pick's colour, or nothing; `failed` when the portal did not take the request or
// answered success without a colour. Not when the user cancelled, walked away or the
// program quit, nor for the portal's own "failed": the wlroots backend gives that for Esc.
struct PortalPick {
  std::optional<TColor> colour;
  bool failed = false;
};

class PortalColorPicker {
 public:
  // `answerBound`: how long to wait for the portal to answer a call (the first call may
  // have to start the portal and its backends); `pickBound`: how long the user may take
  // to pick.
  explicit PortalColorPicker(std::chrono::milliseconds answerBound = std::chrono::seconds(10),
                             std::chrono::milliseconds pickBound = std::chrono::minutes(2));

  // True when the session bus offers a portal whose screenshot interface can pick colours.
  bool Available() const;

  // Lets the user pick a colour with the portal and returns it; nothing when the user
  // cancelled, the portal failed, the bound passed, the program quit meanwhile or a pick
  // is already waiting. Waits in a local event loop, so the program keeps answering the
  // user meanwhile. A request left unanswered is withdrawn.
  std::optional<TColor> PickColor() const { return Pick().colour; }
  // The same, telling a failure from a cancel.
  PortalPick Pick() const;

 private:
  std::chrono::milliseconds answerBound_;
  std::chrono::milliseconds pickBound_;
  mutable bool picking_ = false;
};

}  // namespace picker
