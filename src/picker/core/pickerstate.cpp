#include "pickerstate.h"

#include "base/format.h"
#include "base/parse.h"
#include "colour/icolor.h"

namespace picker {

void SetEditTextSilently(TextField& edit, const std::string& text) {
  TextField::ChangeHandler kept = edit.OnChange();
  edit.SetOnChange(nullptr);
  edit.SetText(text);
  edit.SetOnChange(std::move(kept));
}

namespace {

// Arithmetic runs in extended precision and is stored as double, as in the colour model.
using Extended = long double;

void Write(TextField& field, const std::string& text) {
  SetEditTextSilently(field, text);
}

double Fraction(double percent) {
  return static_cast<double>(static_cast<Extended>(percent) / 100);
}

double MarkerFromFraction(double fraction) {
  return static_cast<double>(100 - 100 * static_cast<Extended>(fraction));
}

}  // namespace

void PickerState::WriteRgb(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  Write(h_.leR, IntToStr(r));
  Write(h_.leG, IntToStr(g));
  Write(h_.leB, IntToStr(b));
}

void PickerState::SetMarkersFromRgb(std::uint8_t r, std::uint8_t g, std::uint8_t b, double& hue) {
  double s, v;
  RgbToHsv(r, g, b, hue, s, v);
  FHueX = hue / 2;
  FSatY = MarkerFromFraction(s);
  FValY = MarkerFromFraction(v);
}

void PickerState::WriteHsvFromMarkers(double hue) {
  Write(h_.leH, FormatFloat0(hue));
  // The percentages are unstored differences: they reach the rounding in extended
  // precision. Rounded to double first, 99.4999999999999996 (200, 1, 1) would become
  // 99.5 and show 100 instead of 99.
  Write(h_.leS, FormatFloat0(100 - static_cast<Extended>(FSatY)));
  Write(h_.leV, FormatFloat0(100 - static_cast<Extended>(FValY)));
}

void PickerState::UpdateFromMarkers() {
  // Unlike the writes from RGB, these percentages are held in doubles first: the
  // conversion and the fields both take the stored values.
  const double hue = FHueX * 2;
  const double sat = 100 - FSatY;
  const double val = 100 - FValY;
  std::uint8_t r, g, b;
  HsvToRgb(hue, Fraction(sat), Fraction(val), r, g, b);
  h_.PnlColor.SetColor(RgbColor(r, g, b));
  Write(h_.leH, FormatFloat0(hue));
  Write(h_.leS, FormatFloat0(sat));
  Write(h_.leV, FormatFloat0(val));
  WriteRgb(r, g, b);
  Write(h_.leWord, IntToStr(h_.PnlColor.Color()));
}

void PickerState::UpdateFromHsvEdits() {
  const double hue = StrToInt(h_.leH.Text());
  const double sat = StrToInt(h_.leS.Text());
  const double val = StrToInt(h_.leV.Text());
  FHueX = hue / 2;
  FSatY = 100 - sat;
  FValY = 100 - val;
  std::uint8_t r, g, b;
  HsvToRgb(hue, Fraction(sat), Fraction(val), r, g, b);
  h_.PnlColor.SetColor(RgbColor(r, g, b));
  WriteRgb(r, g, b);
  Write(h_.leWord, IntToStr(h_.PnlColor.Color()));
}

void PickerState::UpdateFromRgbEdits() {
  const auto r = static_cast<std::uint8_t>(StrToInt(h_.leR.Text()));
  const auto g = static_cast<std::uint8_t>(StrToInt(h_.leG.Text()));
  const auto b = static_cast<std::uint8_t>(StrToInt(h_.leB.Text()));
  double hue;
  SetMarkersFromRgb(r, g, b, hue);
  h_.PnlColor.SetColor(RgbColor(r, g, b));
  WriteHsvFromMarkers(hue);
  Write(h_.leWord, IntToStr(h_.PnlColor.Color()));
}

void PickerState::UpdateFromWordEdit() {
  const std::int32_t word = StrToInt(h_.leWord.Text());
  const std::uint8_t r = RedOf(word), g = GreenOf(word), b = BlueOf(word);
  double hue;
  SetMarkersFromRgb(r, g, b, hue);
  h_.PnlColor.SetColor(RgbColor(r, g, b));
  WriteRgb(r, g, b);
  WriteHsvFromMarkers(hue);
}

void PickerState::UpdateFromColor(TColor color) {
  const std::uint8_t r = RedOf(color), g = GreenOf(color), b = BlueOf(color);
  double hue;
  SetMarkersFromRgb(r, g, b, hue);
  h_.PnlColor.SetColor(color);
  WriteRgb(r, g, b);
  WriteHsvFromMarkers(hue);
  Write(h_.leWord, IntToStr(h_.PnlColor.Color()));
}

}  // namespace picker
