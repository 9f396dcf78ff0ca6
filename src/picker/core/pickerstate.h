// The picker's current colour, held as three marker positions, the swatch colour and
// seven field texts, and the five routines that bring all holders into step from one
// of them.
#pragma once

#include "colour/tcolor.h"
#include "picker/core/fields.h"

namespace picker {

// The seven fields and the swatch that the routines keep in step.
struct PickerHolders {
  TextField& leH;
  TextField& leS;
  TextField& leV;
  TextField& leR;
  TextField& leG;
  TextField& leB;
  TextField& leWord;
  ColorHolder& PnlColor;
};

class PickerState {
 public:
  explicit PickerState(PickerHolders holders) : h_(holders) {}

  // From the three marker positions; the markers stay as they are.
  void UpdateFromMarkers();
  // From the texts of leH, leS, leV; those three are not rewritten.
  void UpdateFromHsvEdits();
  // From the texts of leR, leG, leB; those three are not rewritten.
  void UpdateFromRgbEdits();
  // From the text of leWord; leWord is not rewritten.
  void UpdateFromWordEdit();
  // From a colour value; the swatch takes it with all 32 bits.
  void UpdateFromColor(TColor color);

  // Marker positions: x of the field's marker (hue / 2), y of the field's marker
  // (100 - saturation %), y of the bar's marker (100 - value %).
  double FHueX = 0;
  double FSatY = 0;
  double FValY = 0;
  // A drag in the field or the bar is under way.
  bool FDragging = false;

 private:
  void SetMarkersFromRgb(std::uint8_t r, std::uint8_t g, std::uint8_t b, double& hue);
  void WriteRgb(std::uint8_t r, std::uint8_t g, std::uint8_t b);
  void WriteHsvFromMarkers(double hue);

  PickerHolders h_;
};

}  // namespace picker
