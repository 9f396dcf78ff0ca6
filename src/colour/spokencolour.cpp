#include "colour/spokencolour.h"

#include <cmath>

namespace picker {

namespace {

std::string Whole(double value) {
  return std::to_string(std::lround(value));
}

std::string HexByte(std::uint8_t byte) {
  constexpr char kDigits[] = "0123456789ABCDEF";
  return {kDigits[byte >> 4], kDigits[byte & 0xF]};
}

std::string HexColour(Rgb rgb) {
  return "#" + HexByte(rgb.r) + HexByte(rgb.g) + HexByte(rgb.b);
}

}  // namespace

std::string SpokenColourName(Rgb rgb) {
  const NamedColour& named = NearestNamedColour(rgb);
  return (named.rgb == rgb ? "" : "near ") + std::string(named.name);
}

std::string SpokenColour(Rgb rgb) {
  return "Current colour: " + HexColour(rgb) + ", red " + std::to_string(rgb.r) + ", green " +
         std::to_string(rgb.g) + ", blue " + std::to_string(rgb.b) + ", " + SpokenColourName(rgb);
}

std::string ShortSpokenColour(Rgb rgb) {
  return HexColour(rgb) + ", " + SpokenColourName(rgb);
}

std::string SpokenHueSaturation(double hue, double saturation) {
  return "hue " + Whole(hue) + " degrees, saturation " + Whole(saturation) + " percent";
}

std::string SpokenValue(double value) {
  return "value " + Whole(value) + " percent";
}

}  // namespace picker
