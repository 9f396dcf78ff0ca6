/*
 * Picks the earlier colour to compare with, and turns it, white and black into menu entries. Each
 * entry is made by ChoiceAgainst, which derives the caption and the copied ratio from one Contrast
 * value, so the two agree.
 */
#include "picker/core/contrastchoices.h"

#include <algorithm>

#include "base/format.h"
#include "colour/contrast.h"

namespace picker {

namespace {

ContrastChoice ChoiceAgainst(TColor current, TColor background, std::string name,
                             const std::string& against) {
  const Contrast contrast = ContrastOf(current, background);
  return {std::move(name), "Against " + against + ": " + ContrastLine(contrast),
          RatioText(contrast)};
}

std::string HexOf(TColor colour) {
  // Red comes first in the text but lowest in the value: 0x00FF901E gives #1E90FF.
  return "#" + IntToHex(RedOf(colour), 2) + IntToHex(GreenOf(colour), 2) +
         IntToHex(BlueOf(colour), 2);
}

}  // namespace

std::optional<TColor> ColourTakenBefore(const SessionColours& taken, TColor current) {
  const auto colours = taken.Colours();
  // The first match is the newest such colour only as long as Colours() lists the newest first.
  const auto found =
      std::find_if(colours.begin(), colours.end(), [current](TColor c) { return c != current; });
  if (found == colours.end()) return std::nullopt;
  return *found;
}

std::vector<ContrastChoice> ContrastChoices(TColor current, std::optional<TColor> before) {
  std::vector<ContrastChoice> choices;
  if (before) {
    choices.push_back(ChoiceAgainst(current, *before, "ContrastBefore", HexOf(*before)));
  }
  choices.push_back(ChoiceAgainst(current, clWhite, "ContrastWhite", "white"));
  choices.push_back(ChoiceAgainst(current, clBlack, "ContrastBlack", "black"));
  return choices;
}

}  // namespace picker
