// The longer copy menu's contrast lines: the current colour as text on the colour taken
// before it, on white and on black, each with the text that choosing it copies.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "colour/tcolor.h"
#include "picker/core/sessioncolours.h"

namespace picker {

struct ContrastChoice {
  // The name tests and assistive tools find the item by ("ContrastWhite").
  std::string name;
  // What the menu shows: "Against white: 4.52:1 AA · Lc -68", "Against #1E90FF: …".
  std::string caption;
  // What choosing it copies: "4.52:1".
  std::string copied;
};

// The colour taken before `current`: the newest of the session's colours that is not it.
// Nothing when there is none.
std::optional<TColor> ColourTakenBefore(const SessionColours& taken, TColor current);

// The lines for `current` (a resolved colour): against the colour taken before it (where
// there is one), white and black, in that order.
std::vector<ContrastChoice> ContrastChoices(TColor current, std::optional<TColor> before);

}  // namespace picker
