#include "pickerstate.h"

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

double MarkerFromFraction(double fraction) {
  return static_cast<double>(100 - 100 * static_cast<Extended>(fraction));
}

}  // namespace

void PickerState::WriteRgb(ShownColour& shown, std::uint8_t r, std::uint8_t g,
                           std::uint8_t b) const {
  shown.Write(Field::R, IntToStr(r));
  shown.Write(Field::G, IntToStr(g));
  shown.Write(Field::B, IntToStr(b));
}

double PickerState::SetMarkersFromRgb(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  double hue, s, v;
  RgbToHsv(r, g, b, hue, s, v);
  FHueX = hue / 2;
  FSatY = MarkerFromFraction(s);
  FValY = MarkerFromFraction(v);
  return hue;
}

void PickerState::WriteHsvFromMarkers(ShownColour& shown, double hue) const {
  shown.Write(Field::H, FormatFloat0(hue));
  // The percentages are unstored differences: they reach the rounding in extended
  // precision. Rounded to double first, 99.4999999999999996 (200, 1, 1) would become
  // 99.5 and show 100 instead of 99.
  shown.Write(Field::S, FormatFloat0(100 - static_cast<Extended>(FSatY)));
  shown.Write(Field::V, FormatFloat0(100 - static_cast<Extended>(FValY)));
}

void PickerState::SetSwatch(ShownColour& shown, TColor color) {
  color_ = color;
  word_ = color;
  shown.swatch = color;
}

void PickerState::WriteWord(ShownColour& shown) const {
  shown.Write(Field::Word, IntToStr(word_));
}

ShownColour PickerState::UpdateFromMarkers(double hueX, double satY, double valY) {
  FHueX = hueX;
  FSatY = satY;
  FValY = valY;
  // Unlike the writes from RGB, these percentages are held in doubles first: the
  // conversion and the fields both take the stored values.
  const double hue = FHueX * 2;
  const double sat = 100 - FSatY;
  const double val = 100 - FValY;
  std::uint8_t r, g, b;
  HsvToRgb(hue, Fraction(sat), Fraction(val), r, g, b);
  ShownColour shown;
  SetSwatch(shown, RgbColor(r, g, b));
  shown.Write(Field::H, FormatFloat0(hue));
  shown.Write(Field::S, FormatFloat0(sat));
  shown.Write(Field::V, FormatFloat0(val));
  WriteRgb(shown, r, g, b);
  WriteWord(shown);
  return shown;
}

ShownColour PickerState::UpdateFromHsvEdits(std::string_view h, std::string_view s,
                                            std::string_view v) {
  const double hue = StrToInt(h);
  const double sat = StrToInt(s);
  const double val = StrToInt(v);
  FHueX = hue / 2;
  FSatY = 100 - sat;
  FValY = 100 - val;
  std::uint8_t r, g, b;
  HsvToRgb(hue, Fraction(sat), Fraction(val), r, g, b);
  ShownColour shown;
  SetSwatch(shown, RgbColor(r, g, b));
  WriteRgb(shown, r, g, b);
  WriteWord(shown);
  return shown;
}

ShownColour PickerState::UpdateFromRgbEdits(std::string_view rText, std::string_view gText,
                                            std::string_view bText) {
  const auto r = static_cast<std::uint8_t>(StrToInt(rText));
  const auto g = static_cast<std::uint8_t>(StrToInt(gText));
  const auto b = static_cast<std::uint8_t>(StrToInt(bText));
  const double hue = SetMarkersFromRgb(r, g, b);
  ShownColour shown;
  SetSwatch(shown, RgbColor(r, g, b));
  WriteHsvFromMarkers(shown, hue);
  WriteWord(shown);
  return shown;
}

ShownColour PickerState::UpdateFromWordEdit(std::string_view text) {
  const std::int32_t word = StrToInt(text);
  const std::uint8_t r = RedOf(word), g = GreenOf(word), b = BlueOf(word);
  const double hue = SetMarkersFromRgb(r, g, b);
  ShownColour shown;
  SetSwatch(shown, RgbColor(r, g, b));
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
  SetSwatch(shown, color);
  WriteRgb(shown, r, g, b);
  WriteHsvFromMarkers(shown, hue);
  WriteWord(shown);
  return shown;
}

}  // namespace picker
