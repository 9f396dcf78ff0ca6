// The colour value shared by the whole program: 0x00BBGGRR, red in the lowest byte.
// A negative value refers to a system colour by the index in its low byte.
#pragma once

#include <cstdint>

namespace picker {

using TColor = std::int32_t;

constexpr std::uint8_t RedOf(TColor color) {
  return static_cast<std::uint8_t>(color & 0xFF);
}
constexpr std::uint8_t GreenOf(TColor color) {
  return static_cast<std::uint8_t>((color >> 8) & 0xFF);
}
constexpr std::uint8_t BlueOf(TColor color) {
  return static_cast<std::uint8_t>((color >> 16) & 0xFF);
}
constexpr TColor RgbColor(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  return static_cast<TColor>(r + 256 * g + 65536 * b);
}

// System colour references (0x80000000 + index) that the program uses.
constexpr TColor kSystemColorBase = static_cast<TColor>(0x80000000u);
constexpr TColor clBtnFace = kSystemColorBase | 15;
constexpr TColor clBlack = 0x000000;
constexpr TColor clWhite = 0xFFFFFF;
constexpr TColor clMaroon = 0x000080;
constexpr TColor clNavy = 0x800000;

}  // namespace picker
