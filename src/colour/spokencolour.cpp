#include "colour/spokencolour.h"

#include <cmath>

#include "base/format.h"

namespace picker {

namespace {

std::string Whole(double value) {
  return std::to_string(std::lround(value));
}

std::string HexColour(Rgb rgb) {
  return "#" + IntToHex(rgb.r, 2) + IntToHex(rgb.g, 2) + IntToHex(rgb.b, 2);
}

}  // namespace

std::string SpokenColourName(Rgb rgb) {
  const NamedColour& named = NearestNamedColour(rgb);
  return (named.rgb == rgb ? "" : "near ") + std::string(named.name);
}

std::string SpokenColour(Rgb rgb) {
  return "Current colour: " + SpokenColourValue(rgb);
}

std::string SpokenColourValue(Rgb rgb) {
  return HexColour(rgb) + ", red " + std::to_string(rgb.r) + ", green " + std::to_string(rgb.g) +
         ", blue " + std::to_string(rgb.b) + ", " + SpokenColourName(rgb);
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
