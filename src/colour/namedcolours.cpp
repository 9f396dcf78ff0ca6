#include "colour/namedcolours.h"

#include <array>
#include <cmath>
#include <numbers>

#include "colour/srgb.h"

namespace picker {

namespace {

constexpr Rgb Hex(std::uint32_t rgb) {
  return {static_cast<std::uint8_t>(rgb >> 16), static_cast<std::uint8_t>(rgb >> 8),
          static_cast<std::uint8_t>(rgb)};
}

constexpr NamedColour kNamed[] = {
    {"alice blue", Hex(0xF0F8FF)},
    {"antique white", Hex(0xFAEBD7)},
    {"aquamarine", Hex(0x7FFFD4)},
    {"azure", Hex(0xF0FFFF)},
    {"beige", Hex(0xF5F5DC)},
    {"bisque", Hex(0xFFE4C4)},
    {"black", Hex(0x000000)},
    {"blanched almond", Hex(0xFFEBCD)},
    {"blue", Hex(0x0000FF)},
    {"blue violet", Hex(0x8A2BE2)},
    {"brown", Hex(0xA52A2A)},
    {"burly wood", Hex(0xDEB887)},
    {"cadet blue", Hex(0x5F9EA0)},
    {"chartreuse", Hex(0x7FFF00)},
    {"chocolate", Hex(0xD2691E)},
    {"coral", Hex(0xFF7F50)},
    {"cornflower blue", Hex(0x6495ED)},
    {"cornsilk", Hex(0xFFF8DC)},
    {"crimson", Hex(0xDC143C)},
    {"cyan", Hex(0x00FFFF)},
    {"dark blue", Hex(0x00008B)},
    {"dark cyan", Hex(0x008B8B)},
    {"dark goldenrod", Hex(0xB8860B)},
    {"dark grey", Hex(0xA9A9A9)},
    {"dark green", Hex(0x006400)},
    {"dark khaki", Hex(0xBDB76B)},
    {"dark magenta", Hex(0x8B008B)},
    {"dark olive green", Hex(0x556B2F)},
    {"dark orange", Hex(0xFF8C00)},
    {"dark orchid", Hex(0x9932CC)},
    {"dark red", Hex(0x8B0000)},
    {"dark salmon", Hex(0xE9967A)},
    {"dark sea green", Hex(0x8FBC8F)},
    {"dark slate blue", Hex(0x483D8B)},
    {"dark slate grey", Hex(0x2F4F4F)},
    {"dark turquoise", Hex(0x00CED1)},
    {"dark violet", Hex(0x9400D3)},
    {"deep pink", Hex(0xFF1493)},
    {"deep sky blue", Hex(0x00BFFF)},
    {"dim grey", Hex(0x696969)},
    {"dodger blue", Hex(0x1E90FF)},
    {"firebrick", Hex(0xB22222)},
    {"floral white", Hex(0xFFFAF0)},
    {"forest green", Hex(0x228B22)},
    {"gainsboro", Hex(0xDCDCDC)},
    {"ghost white", Hex(0xF8F8FF)},
    {"gold", Hex(0xFFD700)},
    {"goldenrod", Hex(0xDAA520)},
    {"grey", Hex(0x808080)},
    {"green", Hex(0x008000)},
    {"green yellow", Hex(0xADFF2F)},
    {"honeydew", Hex(0xF0FFF0)},
    {"hot pink", Hex(0xFF69B4)},
    {"indian red", Hex(0xCD5C5C)},
    {"indigo", Hex(0x4B0082)},
    {"ivory", Hex(0xFFFFF0)},
    {"khaki", Hex(0xF0E68C)},
    {"lavender", Hex(0xE6E6FA)},
    {"lavender blush", Hex(0xFFF0F5)},
    {"lawn green", Hex(0x7CFC00)},
    {"lemon chiffon", Hex(0xFFFACD)},
    {"light blue", Hex(0xADD8E6)},
    {"light coral", Hex(0xF08080)},
    {"light cyan", Hex(0xE0FFFF)},
    {"light goldenrod yellow", Hex(0xFAFAD2)},
    {"light grey", Hex(0xD3D3D3)},
    {"light green", Hex(0x90EE90)},
    {"light pink", Hex(0xFFB6C1)},
    {"light salmon", Hex(0xFFA07A)},
    {"light sea green", Hex(0x20B2AA)},
    {"light sky blue", Hex(0x87CEFA)},
    {"light slate grey", Hex(0x778899)},
    {"light steel blue", Hex(0xB0C4DE)},
    {"light yellow", Hex(0xFFFFE0)},
    {"lime", Hex(0x00FF00)},
    {"lime green", Hex(0x32CD32)},
    {"linen", Hex(0xFAF0E6)},
    {"magenta", Hex(0xFF00FF)},
    {"maroon", Hex(0x800000)},
    {"medium aquamarine", Hex(0x66CDAA)},
    {"medium blue", Hex(0x0000CD)},
    {"medium orchid", Hex(0xBA55D3)},
    {"medium purple", Hex(0x9370DB)},
    {"medium sea green", Hex(0x3CB371)},
    {"medium slate blue", Hex(0x7B68EE)},
    {"medium spring green", Hex(0x00FA9A)},
    {"medium turquoise", Hex(0x48D1CC)},
    {"medium violet red", Hex(0xC71585)},
    {"midnight blue", Hex(0x191970)},
    {"mint cream", Hex(0xF5FFFA)},
    {"misty rose", Hex(0xFFE4E1)},
    {"moccasin", Hex(0xFFE4B5)},
    {"navajo white", Hex(0xFFDEAD)},
    {"navy", Hex(0x000080)},
    {"old lace", Hex(0xFDF5E6)},
    {"olive", Hex(0x808000)},
    {"olive drab", Hex(0x6B8E23)},
    {"orange", Hex(0xFFA500)},
    {"orange red", Hex(0xFF4500)},
    {"orchid", Hex(0xDA70D6)},
    {"pale goldenrod", Hex(0xEEE8AA)},
    {"pale green", Hex(0x98FB98)},
    {"pale turquoise", Hex(0xAFEEEE)},
    {"pale violet red", Hex(0xDB7093)},
    {"papaya whip", Hex(0xFFEFD5)},
    {"peach puff", Hex(0xFFDAB9)},
    {"peru", Hex(0xCD853F)},
    {"pink", Hex(0xFFC0CB)},
    {"plum", Hex(0xDDA0DD)},
    {"powder blue", Hex(0xB0E0E6)},
    {"purple", Hex(0x800080)},
    {"rebecca purple", Hex(0x663399)},
    {"red", Hex(0xFF0000)},
    {"rosy brown", Hex(0xBC8F8F)},
    {"royal blue", Hex(0x4169E1)},
    {"saddle brown", Hex(0x8B4513)},
    {"salmon", Hex(0xFA8072)},
    {"sandy brown", Hex(0xF4A460)},
    {"sea green", Hex(0x2E8B57)},
    {"seashell", Hex(0xFFF5EE)},
    {"sienna", Hex(0xA0522D)},
    {"silver", Hex(0xC0C0C0)},
    {"sky blue", Hex(0x87CEEB)},
    {"slate blue", Hex(0x6A5ACD)},
    {"slate grey", Hex(0x708090)},
    {"snow", Hex(0xFFFAFA)},
    {"spring green", Hex(0x00FF7F)},
    {"steel blue", Hex(0x4682B4)},
    {"tan", Hex(0xD2B48C)},
    {"teal", Hex(0x008080)},
    {"thistle", Hex(0xD8BFD8)},
    {"tomato", Hex(0xFF6347)},
    {"turquoise", Hex(0x40E0D0)},
    {"violet", Hex(0xEE82EE)},
    {"wheat", Hex(0xF5DEB3)},
    {"white", Hex(0xFFFFFF)},
    {"white smoke", Hex(0xF5F5F5)},
    {"yellow", Hex(0xFFFF00)},
    {"yellow green", Hex(0x9ACD32)},
};

double LabF(double t) {
  constexpr double kDelta = 6.0 / 29.0;
  return t > kDelta * kDelta * kDelta ? std::cbrt(t) : t / (3 * kDelta * kDelta) + 4.0 / 29.0;
}

double Degrees(double radians) {
  return radians * 180.0 / std::numbers::pi;
}
double Radians(double degrees) {
  return degrees * std::numbers::pi / 180.0;
}

// Hue angle in degrees, 0 to 360; 0 for a neutral colour.
double HueAngle(double b, double a) {
  if (a == 0 && b == 0) return 0;
  const double h = Degrees(std::atan2(b, a));
  return h < 0 ? h + 360 : h;
}

// The named colours in CIELAB, converted once.
const std::array<Lab, std::size(kNamed)>& NamedLabs() {
  static const auto labs = [] {
    std::array<Lab, std::size(kNamed)> result;
    for (std::size_t i = 0; i < std::size(kNamed); ++i) result[i] = ToLab(kNamed[i].rgb);
    return result;
  }();
  return labs;
}

}  // namespace

std::span<const NamedColour> CssNamedColours() {
  return kNamed;
}

Lab ToLab(Rgb rgb) {
  const Triple xyz =
      LinearSrgbToXyz({SrgbToLinear(rgb.r), SrgbToLinear(rgb.g), SrgbToLinear(rgb.b)});
  // Each relative to the white's, so that sRGB's white is L 100 with no hue.
  const double fx = LabF(xyz[0] / kSrgbWhiteXyz[0]), fy = LabF(xyz[1] / kSrgbWhiteXyz[1]),
               fz = LabF(xyz[2] / kSrgbWhiteXyz[2]);
  return {116 * fy - 16, 500 * (fx - fy), 200 * (fy - fz)};
}

double DeltaE2000(const Lab& x, const Lab& y) {
  const double c1 = std::hypot(x.a, x.b), c2 = std::hypot(y.a, y.b);
  const double cMean7 = std::pow((c1 + c2) / 2, 7);
  const double g = 0.5 * (1 - std::sqrt(cMean7 / (cMean7 + std::pow(25.0, 7))));
  const double a1 = (1 + g) * x.a, a2 = (1 + g) * y.a;
  const double cp1 = std::hypot(a1, x.b), cp2 = std::hypot(a2, y.b);
  const double hp1 = HueAngle(x.b, a1), hp2 = HueAngle(y.b, a2);

  const double dL = y.l - x.l;
  const double dC = cp2 - cp1;
  double dh = 0;
  if (cp1 * cp2 != 0) {
    dh = hp2 - hp1;
    if (dh > 180) dh -= 360;
    if (dh < -180) dh += 360;
  }
  const double dH = 2 * std::sqrt(cp1 * cp2) * std::sin(Radians(dh / 2));

  const double lMean = (x.l + y.l) / 2;
  const double cpMean = (cp1 + cp2) / 2;
  double hMean = hp1 + hp2;
  if (cp1 * cp2 != 0) {
    if (std::abs(hp1 - hp2) <= 180) {
      hMean /= 2;
    } else {
      hMean = hMean < 360 ? (hMean + 360) / 2 : (hMean - 360) / 2;
    }
  }
  const double t = 1 - 0.17 * std::cos(Radians(hMean - 30)) + 0.24 * std::cos(Radians(2 * hMean)) +
                   0.32 * std::cos(Radians(3 * hMean + 6)) -
                   0.20 * std::cos(Radians(4 * hMean - 63));
  const double dTheta = 30 * std::exp(-std::pow((hMean - 275) / 25, 2));
  const double cpMean7 = std::pow(cpMean, 7);
  const double rC = 2 * std::sqrt(cpMean7 / (cpMean7 + std::pow(25.0, 7)));
  const double l50 = (lMean - 50) * (lMean - 50);
  const double sL = 1 + 0.015 * l50 / std::sqrt(20 + l50);
  const double sC = 1 + 0.045 * cpMean;
  const double sH = 1 + 0.015 * cpMean * t;
  const double rT = -std::sin(Radians(2 * dTheta)) * rC;
  const double l = dL / sL, c = dC / sC, h = dH / sH;
  return std::sqrt(l * l + c * c + h * h + rT * c * h);
}

const NamedColour& NearestNamedColour(Rgb rgb) {
  const Lab lab = ToLab(rgb);
  const auto& labs = NamedLabs();
  std::size_t best = 0;
  double bestDistance = DeltaE2000(lab, labs[0]);
  for (std::size_t i = 1; i < labs.size(); ++i) {
    const double distance = DeltaE2000(lab, labs[i]);
    if (distance < bestDistance) {
      best = i;
      bestDistance = distance;
    }
  }
  return kNamed[best];
}

}  // namespace picker
