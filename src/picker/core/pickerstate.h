// The picker's current colour and its one owner: the swatch colour, the number the
// decimal field shows and the three marker positions. Each of the five update routines
// takes the colour from one source and returns what the window must show for it; the
// window writes those texts into its fields and the colour into its swatch, and reads
// everything else from here.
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

// What the window shows after an update: first the swatch's colour, then the texts, in
// order. The fields the colour was read from are never among the writes.
class ShownColour {
 public:
  TColor swatch = 0;

  std::span<const FieldWrite> Writes() const { return {writes_.data(), count_}; }
  void Write(Field field, std::string text) { writes_[count_++] = {field, std::move(text)}; }

 private:
  std::array<FieldWrite, kFieldCount> writes_{};
  std::size_t count_ = 0;
};

class PickerState {
 public:
  // From the three marker positions, which are kept as given.
  ShownColour UpdateFromMarkers(double hueX, double satY, double valY);
  // From the texts of leH, leS, leV, read strictly (EConvertError on a text that is no
  // whole number); those three are not rewritten.
  ShownColour UpdateFromHsvEdits(std::string_view h, std::string_view s, std::string_view v);
  // From the texts of leR, leG, leB, each taken as its low byte; those three are not
  // rewritten.
  ShownColour UpdateFromRgbEdits(std::string_view r, std::string_view g, std::string_view b);
  // From the text of leWord, its low 24 bits; leWord is not rewritten.
  ShownColour UpdateFromWordEdit(std::string_view word);
  // From a colour value; the swatch takes it with all 32 bits, and so does leWord.
  ShownColour UpdateFromColor(TColor color);

  // Marker positions: x of the field's marker (hue / 2), y of the field's marker
  // (100 - saturation %), y of the bar's marker (100 - value %). All 0 at start.
  double HueX() const { return FHueX; }
  double SatY() const { return FSatY; }
  double ValY() const { return FValY; }
  // The swatch's colour: the button face until the first update.
  TColor Color() const { return color_; }
  // The number the decimal field shows: white until the first update, which need not
  // agree with the swatch until then.
  TColor Word() const { return word_; }

 private:
  double SetMarkersFromRgb(std::uint8_t r, std::uint8_t g, std::uint8_t b);
  void WriteRgb(ShownColour& shown, std::uint8_t r, std::uint8_t g, std::uint8_t b) const;
  void WriteHsvFromMarkers(ShownColour& shown, double hue) const;
  // Sets the swatch, and the decimal field's number to the swatch's colour as read back.
  void SetSwatch(ShownColour& shown, TColor color);
  void WriteWord(ShownColour& shown) const;

  double FHueX = 0;
  double FSatY = 0;
  double FValY = 0;
  TColor color_ = clBtnFace;
  TColor word_ = clWhite;
};

}  // namespace picker
