#include "colour/colortexts.h"

#include <cstdint>
#include <string_view>

#include "base/format.h"

namespace picker {

namespace {

struct ColorName {
  TColor value;
  std::string_view name;
};

// The rows that a resolved colour can match, searched in this order. The platform's
// further rows (system colours, "clNone", "clDefault") hold no resolved value.
constexpr ColorName kColorNames[] = {
    {0x000000, "clBlack"}, {0x000080, "clMaroon"},     {0x008000, "clGreen"},
    {0x008080, "clOlive"}, {0x800000, "clNavy"},       {0x800080, "clPurple"},
    {0x808000, "clTeal"},  {0x808080, "clGray"},       {0xC0C0C0, "clSilver"},
    {0x0000FF, "clRed"},   {0x00FF00, "clLime"},       {0x00FFFF, "clYellow"},
    {0xFF0000, "clBlue"},  {0xFF00FF, "clFuchsia"},    {0xFFFF00, "clAqua"},
    {0xFFFFFF, "clWhite"}, {0xC0DCC0, "clMoneyGreen"}, {0xF0CAA6, "clSkyBlue"},
    {0xF0FBFF, "clCream"}, {0xA4A0A0, "clMedGray"},
};

}  // namespace

TColor ColorToRGB(TColor color, const SystemColors& palette) {
  if (color >= 0) return color;
  const int index = color & 0xFF;
  // Like the desktop's own lookup, an unknown index gives black rather than garbage.
  if (index >= kSystemColorCount) return clBlack;
  return palette[static_cast<std::size_t>(index)] & 0xFFFFFF;
}

std::string ColorToString(TColor color) {
  for (const ColorName& row : kColorNames) {
    if (row.value == color) return std::string(row.name);
  }
  return "$" + IntToHex(static_cast<std::uint32_t>(color), 8);
}

std::array<std::string, 6> ColorToTexts(TColor color) {
  const std::int64_t r = RedOf(color);
  const std::int64_t g = GreenOf(color);
  const std::int64_t b = BlueOf(color);
  const std::int64_t value = color;
  return {
      Format("R=%3.3d,G=%3.3d,B=%3.3d", {r, g, b}),
      Format("COLOR=%s", {ColorToString(color)}),
      Format("RGB(%3d,%3d,%3d);", {r, g, b}),
      Format("TColor(%d);", {value}),
      Format("(TColor)%d;", {value}),
      Format("#%s%s%s;",
             {IntToHex(RedOf(color), 2), IntToHex(GreenOf(color), 2), IntToHex(BlueOf(color), 2)}),
  };
}

}  // namespace picker
