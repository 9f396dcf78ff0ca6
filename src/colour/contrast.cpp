#include "colour/contrast.h"

#include <array>
#include <cmath>
#include <cstdint>

#include "base/format.h"
#include "colour/srgb.h"

namespace picker {

namespace {

// APCA-W3's constants (0.0.98G-4g).
constexpr double kApcaTrc = 2.4;
constexpr double kApcaRed = 0.2126729, kApcaGreen = 0.7151522, kApcaBlue = 0.0721750;
constexpr double kApcaNormBackground = 0.56, kApcaNormText = 0.57;
constexpr double kApcaReverseText = 0.62, kApcaReverseBackground = 0.65;
constexpr double kApcaBlackThreshold = 0.022, kApcaBlackClamp = 1.414;
constexpr double kApcaScale = 1.14;
constexpr double kApcaOffset = 0.027;
constexpr double kApcaMinDeltaY = 0.0005;
constexpr double kApcaLowClip = 0.1;

constexpr double kAaaRatio = 7, kAaRatio = 4.5, kAaLargeRatio = 3;

// Per byte, computed once: a contrast then costs a few table reads and APCA's two powers.
struct ChannelTables {
  std::array<double, 256> wcagLinear;
  std::array<double, 256> apcaLinear;
  ChannelTables() {
    for (int byte = 0; byte < 256; ++byte) {
      wcagLinear[byte] = SrgbToLinear(static_cast<std::uint8_t>(byte));
      apcaLinear[byte] = std::pow(byte / 255.0, kApcaTrc);
    }
  }
};

// Made at the first use, whatever the order of static initialisation.
const ChannelTables& Tables() {
  static const ChannelTables tables;
  return tables;
}

// APCA's soft clamp: near black the luminance is lifted along a curve, so that very dark
// colours do not count as more different than the eye finds them.
double SoftClampBlack(double y) {
  return y > kApcaBlackThreshold ? y : y + std::pow(kApcaBlackThreshold - y, kApcaBlackClamp);
}

}  // namespace

double RelativeLuminance(TColor color) {
  // Summed in this order, as the WCAG text writes it: the reference checkers agree to the bit.
  const auto& linear = Tables().wcagLinear;
  return 0.2126 * linear[RedOf(color)] + 0.7152 * linear[GreenOf(color)] +
         0.0722 * linear[BlueOf(color)];
}

double ContrastRatio(TColor a, TColor b) {
  const double la = RelativeLuminance(a), lb = RelativeLuminance(b);
  return (std::fmax(la, lb) + 0.05) / (std::fmin(la, lb) + 0.05);
}

double ApcaLuminance(TColor color) {
  const auto& linear = Tables().apcaLinear;
  return kApcaRed * linear[RedOf(color)] + kApcaGreen * linear[GreenOf(color)] +
         kApcaBlue * linear[BlueOf(color)];
}

double ApcaLc(TColor text, TColor background) {
  const double textY = SoftClampBlack(ApcaLuminance(text));
  const double backgroundY = SoftClampBlack(ApcaLuminance(background));
  if (std::abs(backgroundY - textY) < kApcaMinDeltaY) return 0;
  double lc;
  if (backgroundY > textY) {
    const double sapc =
        (std::pow(backgroundY, kApcaNormBackground) - std::pow(textY, kApcaNormText)) * kApcaScale;
    lc = sapc < kApcaLowClip ? 0 : sapc - kApcaOffset;
  } else {
    const double sapc =
        (std::pow(backgroundY, kApcaReverseBackground) - std::pow(textY, kApcaReverseText)) *
        kApcaScale;
    lc = sapc > -kApcaLowClip ? 0 : sapc + kApcaOffset;
  }
  return lc * 100.0;
}

WcagLevel WcagLevelOf(double ratio) {
  if (ratio >= kAaaRatio) return WcagLevel::kAaa;
  if (ratio >= kAaRatio) return WcagLevel::kAa;
  if (ratio >= kAaLargeRatio) return WcagLevel::kAaLarge;
  return WcagLevel::kNone;
}

const char* WcagLevelText(WcagLevel level) {
  switch (level) {
    case WcagLevel::kAaa:
      return "AAA";
    case WcagLevel::kAa:
      return "AA";
    case WcagLevel::kAaLarge:
      return "AA large";
    case WcagLevel::kNone:
      break;
  }
  return "";
}

Contrast ContrastOf(TColor text, TColor background) {
  const double ratio = ContrastRatio(text, background);
  return {ratio, ApcaLc(text, background), WcagLevelOf(ratio)};
}

std::string RatioDigits(double ratio) {
  // The hundredths below the exact product ratio × 100: fma tells the sign of
  // ratio × 100 − k without rounding, where the rounded product could land on k itself.
  auto hundredths = static_cast<long long>(std::floor(ratio * 100));
  if (std::fma(ratio, 100.0, -static_cast<double>(hundredths)) < 0) --hundredths;
  const long long fraction = hundredths % 100;
  return IntToStr(hundredths / 100) + (fraction < 10 ? ".0" : ".") + IntToStr(fraction);
}

std::string LcDigits(double lc) {
  return IntToStr(static_cast<long long>(std::trunc(lc)));
}

std::string RatioText(const Contrast& contrast) {
  return RatioDigits(contrast.ratio) + ":1";
}

std::string ContrastLine(const Contrast& contrast) {
  std::string line = RatioText(contrast);
  if (contrast.level != WcagLevel::kNone) line += std::string(" ") + WcagLevelText(contrast.level);
  return line + " \u00B7 Lc " + LcDigits(contrast.lc);
}

std::string ContrastWords(const Contrast& contrast) {
  std::string words = "contrast " + RatioDigits(contrast.ratio) + " to 1";
  if (contrast.level != WcagLevel::kNone)
    words += std::string(", ") + WcagLevelText(contrast.level);
  return words + ", Lc " + LcDigits(contrast.lc);
}

}  // namespace picker
