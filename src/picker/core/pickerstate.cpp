/*
 * Keeps the swatch, the decimal number, the seven texts and the three markers in step, whichever
 * of them the user changed. Each update reads its source, sets the markers, sets the swatch and
 * then writes the dependent texts through Write, which records them both here and in the returned
 * ShownColour. Texts of the group that was edited are left out, so the user's typing is not
 * overwritten. SetSwatch has to come before WriteWord, which prints the number it sets.
 */
#include "picker/core/pickerstate.h"

#include "base/format.h"
#include "base/parse.h"
#include "colour/icolor.h"

namespace picker {

namespace {

// Arithmetic runs in extended precision and is stored as double, as in the colour model.
using Extended = long double;

double Fraction(double percent) {
  return static_cast<double>(static_cast<Extended>(percent) / 100);
}

// Markers count from the top, so a fraction of 1 lies at 0 and 0.25 at 75.
double MarkerFromFraction(double fraction) {
  return static_cast<double>(100 - 100 * static_cast<Extended>(fraction));
}

}  // namespace

// ShownColour has room for one write per field and does not check, so an update may write each
// field at most once.
void PickerState::Write(ShownColour& shown, Field field, std::string text) {
  texts_[static_cast<std::size_t>(field)] = text;
  shown.Write(field, std::move(text));
}

void PickerState::WriteRgb(ShownColour& shown, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  Write(shown, Field::R, IntToStr(r));
  Write(shown, Field::G, IntToStr(g));
  Write(shown, Field::B, IntToStr(b));
}

// Returns the hue in degrees because the H field shows that, while the marker holds half of it.
double PickerState::SetMarkersFromRgb(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  double hue, s, v;
  RgbToHsv(r, g, b, hue, s, v);
  hueX_ = hue / 2;
  satY_ = MarkerFromFraction(s);
  valY_ = MarkerFromFraction(v);
  return hue;
}

void PickerState::WriteHsvFromMarkers(ShownColour& shown, double hue) {
  Write(shown, Field::H, FormatFloat0(hue));
  // The percentages are unstored differences: they reach the rounding in extended
  // precision. Rounded to double first, 99.4999999999999996 (200, 1, 1) would become
  // 99.5 and show 100 instead of 99.
  Write(shown, Field::S, FormatFloat0(100 - static_cast<Extended>(satY_)));
  Write(shown, Field::V, FormatFloat0(100 - static_cast<Extended>(valY_)));
}

void PickerState::SetSwatch(TColor colour) {
  colour_ = colour;
  word_ = colour;
}

void PickerState::WriteWord(ShownColour& shown) {
  Write(shown, Field::Word, IntToStr(word_));
}

ShownColour PickerState::Edit(Field field, std::string_view text) {
  // Stored before it is parsed, since the update reads its whole group from `texts_`. The updates
  // parse every text before they change anything else, so a failed conversion leaves the new text
  // in place but the markers and swatch as they were.
  texts_[static_cast<std::size_t>(field)] = text;
  switch (field) {
    case Field::H:
    case Field::S:
    case Field::V:
      return UpdateFromHsvEdits();
    case Field::R:
    case Field::G:
    case Field::B:
      return UpdateFromRgbEdits();
    case Field::Word:
      break;
  }
  return UpdateFromWordEdit();
}

ShownColour PickerState::UpdateFromMarkers(double hueX, double satY, double valY) {
  hueX_ = hueX;
  satY_ = satY;
  valY_ = valY;
  // Unlike the writes from RGB, these percentages are held in doubles first: the
  // conversion and the fields both take the stored values.
  const double hue = hueX_ * 2;
  const double sat = 100 - satY_;
  const double val = 100 - valY_;
  std::uint8_t r, g, b;
  HsvToRgb(hue, Fraction(sat), Fraction(val), r, g, b);
  ShownColour shown;
  SetSwatch(RgbColor(r, g, b));
  Write(shown, Field::H, FormatFloat0(hue));
  Write(shown, Field::S, FormatFloat0(sat));
  Write(shown, Field::V, FormatFloat0(val));
  WriteRgb(shown, r, g, b);
  WriteWord(shown);
  return shown;
}

ShownColour PickerState::UpdateFromHsvEdits() {
  const double hue = StrToInt(Text(Field::H));
  const double sat = StrToInt(Text(Field::S));
  const double val = StrToInt(Text(Field::V));
  // The markers come from the typed numbers, not from the resulting RGB: a hue of 359 gives 179.5,
  // and a hue typed at saturation 0 survives although the grey carries none.
  hueX_ = hue / 2;
  satY_ = 100 - sat;
  valY_ = 100 - val;
  std::uint8_t r, g, b;
  HsvToRgb(hue, Fraction(sat), Fraction(val), r, g, b);
  ShownColour shown;
  SetSwatch(RgbColor(r, g, b));
  WriteRgb(shown, r, g, b);
  WriteWord(shown);
  return shown;
}

ShownColour PickerState::UpdateFromRgbEdits() {
  // The cast keeps the low byte: 256 becomes 0 and -1 becomes 255.
  const auto r = static_cast<std::uint8_t>(StrToInt(Text(Field::R)));
  const auto g = static_cast<std::uint8_t>(StrToInt(Text(Field::G)));
  const auto b = static_cast<std::uint8_t>(StrToInt(Text(Field::B)));
  const double hue = SetMarkersFromRgb(r, g, b);
  ShownColour shown;
  SetSwatch(RgbColor(r, g, b));
  WriteHsvFromMarkers(shown, hue);
  WriteWord(shown);
  return shown;
}

ShownColour PickerState::UpdateFromWordEdit() {
  const std::int32_t word = StrToInt(Text(Field::Word));
  const std::uint8_t r = RedOf(word), g = GreenOf(word), b = BlueOf(word);
  const double hue = SetMarkersFromRgb(r, g, b);
  ShownColour shown;
  SetSwatch(RgbColor(r, g, b));
  // The field keeps the text it was read from, and shows all of its number.
  word_ = word;
  WriteRgb(shown, r, g, b);
  WriteHsvFromMarkers(shown, hue);
  return shown;
}

ShownColour PickerState::UpdateFromColor(TColor color) {
  const std::uint8_t r = RedOf(color), g = GreenOf(color), b = BlueOf(color);
  const double hue = SetMarkersFromRgb(r, g, b);
  ShownColour shown;
  // Passes the value whole instead of rebuilding it from the channels, so bits above the low 24
  // reach both the swatch and the WORD text.
  SetSwatch(color);
  WriteRgb(shown, r, g, b);
  WriteHsvFromMarkers(shown, hue);
  WriteWord(shown);
  return shown;
}

}  // namespace picker
