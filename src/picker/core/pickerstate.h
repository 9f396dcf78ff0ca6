// The picker's current colour and its one owner: the swatch colour, the seven field texts
// and the three marker positions. A user's edit of a field, a drag's markers or a whole
// colour each update all of it and return which texts the fields must show, in the order
// they are written; the window shows everything else from here.
#pragma once

#include <array>
#include <cstddef>
#include <span>
#include <string>
#include <string_view>

#include "colour/tcolor.h"

namespace picker {

// The seven numeric fields, in the window's tab order.
enum class Field { H, S, V, R, G, B, Word };
constexpr std::size_t kFieldCount = 7;

// One text written into a field.
struct FieldWrite {
  Field field;
  std::string text;
};

// The field texts an update wrote, in order. The fields the colour was read from are
// never among them.
class ShownColour {
 public:
  std::span<const FieldWrite> Writes() const { return {writes_.data(), count_}; }
  void Write(Field field, std::string text) { writes_[count_++] = {field, std::move(text)}; }

 private:
  std::array<FieldWrite, kFieldCount> writes_{};
  std::size_t count_ = 0;
};

class PickerState {
 public:
  // The user set a field's text: the colour is read from its group's texts (H, S and V;
  // R, G and B; or WORD), strictly (EConvertError on a text that is no whole number),
  // and the group's fields are not rewritten. H, S and V give the markers as they are;
  // R, G and B are each taken as their low byte, WORD as its low 24 bits.
  ShownColour Edit(Field field, std::string_view text);
  // From the three marker positions, which are kept as given.
  ShownColour UpdateFromMarkers(double hueX, double satY, double valY);
  // From a colour value; the swatch takes it with all 32 bits, and so does leWord.
  ShownColour UpdateFromColor(TColor color);

  // A field's text: "0", and "16777215" for WORD, until an update writes it.
  const std::string& Text(Field field) const { return texts_[static_cast<std::size_t>(field)]; }
  // Marker positions: x of the field's marker (hue / 2), y of the field's marker
  // (100 - saturation %), y of the bar's marker (100 - value %). All 0 at start.
  double HueX() const { return hueX_; }
  double SatY() const { return satY_; }
  double ValY() const { return valY_; }
  // The swatch's colour: the button face until the first update.
  TColor Colour() const { return colour_; }
  // The number the decimal field shows: white until the first update, which need not
  // agree with the swatch until then.
  TColor Word() const { return word_; }

 private:
  ShownColour UpdateFromHsvEdits();
  ShownColour UpdateFromRgbEdits();
  ShownColour UpdateFromWordEdit();
  // Writes a text into the state and into `shown`.
  void Write(ShownColour& shown, Field field, std::string text);
  double SetMarkersFromRgb(std::uint8_t r, std::uint8_t g, std::uint8_t b);
  void WriteRgb(ShownColour& shown, std::uint8_t r, std::uint8_t g, std::uint8_t b);
  void WriteHsvFromMarkers(ShownColour& shown, double hue);
  // Sets the swatch, and the decimal field's number to the swatch's colour as read back.
  void SetSwatch(TColor colour);
  void WriteWord(ShownColour& shown);

  double hueX_ = 0;
  double satY_ = 0;
  double valY_ = 0;
  TColor colour_ = clBtnFace;
  TColor word_ = clWhite;
  std::array<std::string, kFieldCount> texts_{"0", "0", "0", "0", "0", "0", "16777215"};
};

}  // namespace picker
