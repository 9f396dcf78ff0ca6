#include "colour/cssforms.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <numbers>

#include "colour/cssconversions.h"
#include "colour/namedcolours.h"

namespace picker {

namespace {

constexpr int kMaxDecimals = 6;
constexpr int kRoundings = kMaxDecimals + 1;
constexpr std::int64_t kPowersOfTen[kRoundings] = {1, 10, 100, 1000, 10000, 100000, 1000000};

using Bytes = std::array<int, 3>;

Bytes BytesOf(TColor rgb) {
  return {RedOf(rgb), GreenOf(rgb), BlueOf(rgb)};
}

// A number rounded to some count of decimals: what is written, and what a reader parses.
struct Rounded {
  std::int64_t scaled = 0;  // the number * 10^decimals
  int decimals = 0;
  int length = 1;  // characters written
  double value = 0;
};

int DigitCount(std::int64_t n) {
  int count = 1;
  for (; n >= 10; n /= 10) ++count;
  return count;
}

// The number rounded to the nearest with this many decimals; a hue of 360 becomes 0.
Rounded RoundTo(double exact, int decimals, bool isHue) {
  Rounded r;
  r.decimals = decimals;
  const std::int64_t unit = kPowersOfTen[decimals];
  r.scaled = std::max<std::int64_t>(0, std::llround(exact * static_cast<double>(unit)));
  if (isHue && r.scaled >= 360 * unit) r.scaled -= 360 * unit;
  r.value = static_cast<double>(r.scaled) / static_cast<double>(unit);
  r.length = DigitCount(r.scaled / unit) + (decimals > 0 ? decimals + 1 : 0);
  return r;
}

void Append(std::string& out, const Rounded& r) {
  const std::int64_t unit = kPowersOfTen[r.decimals];
  char buffer[24];
  out.append(buffer, std::to_chars(buffer, buffer + sizeof buffer, r.scaled / unit).ptr);
  if (r.decimals == 0) return;
  out += '.';
  std::int64_t fraction = r.scaled % unit;
  for (int i = r.decimals - 1; i >= 0; --i, fraction /= 10) {
    buffer[i] = static_cast<char>('0' + fraction % 10);
  }
  out.append(buffer, static_cast<std::size_t>(r.decimals));
}

void Append(std::string& out, int n) {
  char buffer[12];
  out.append(buffer, std::to_chars(buffer, buffer + sizeof buffer, n).ptr);
}

// Three numbers written together (a hue, a saturation or chroma, ...), each with its
// roundings to 0..kMaxDecimals decimals. A rounding that ends in 0 is left out: it is
// the rounding with one decimal fewer, written longer. Where the number at `gate`
// rounds to 0 the one at `hue` no longer matters and is written as 0.
struct Numbers {
  std::array<std::array<Rounded, kRoundings>, 3> roundings;
  std::array<int, 3> counts{};
  int hue = 0;
  int gate = 1;
};

Numbers RoundingsOf(const Triple& exact, int hue, int gate) {
  Numbers numbers;
  numbers.hue = hue;
  numbers.gate = gate;
  for (int i = 0; i < 3; ++i) {
    for (int d = 0; d <= kMaxDecimals; ++d) {
      const Rounded r = RoundTo(exact[i], d, i == hue);
      if (d > 0 && r.scaled % 10 == 0) continue;
      numbers.roundings[i][numbers.counts[i]++] = r;
    }
  }
  return numbers;
}

using Choice = std::array<int, 3>;  // an index into each number's roundings

// The numbers of a choice as written, the hue 0 where the gate rounds to 0.
std::array<Rounded, 3> Written(const Numbers& numbers, const Choice& choice) {
  std::array<Rounded, 3> written;
  for (int i = 0; i < 3; ++i) written[i] = numbers.roundings[i][choice[i]];
  if (written[numbers.gate].scaled == 0) written[numbers.hue] = Rounded{};
  return written;
}

// The shortest choice whose slack (how far inside their bytes the channels land; at
// least 0 when all do) is at least 0; of equally short ones the one with the most slack.
// `slack(choice)` reads the choice back. Falls back to the longest choice (all channels
// land there for any colour; the exhaustive test checks it).
template <class Slack>
Choice Shortest(const Numbers& numbers, const Slack& slack) {
  const auto& r = numbers.roundings;
  const int hue = numbers.hue, gate = numbers.gate, other = 3 - hue - gate;
  constexpr int kMaxLength = 3 * (3 + 1 + kMaxDecimals);
  Choice best = {numbers.counts[0] - 1, numbers.counts[1] - 1, numbers.counts[2] - 1};
  double bestSlack = -1;
  // Lengths grow with the decimals: for each length, the gate's and the other number's
  // roundings are walked until their part alone reaches it, the hue's all through.
  for (int n = 1; n <= kMaxLength && bestSlack < 0; ++n) {
    Choice c;
    for (c[gate] = 0; c[gate] < numbers.counts[gate] && r[gate][c[gate]].length < n; ++c[gate]) {
      const bool hueWrittenAsZero = r[gate][c[gate]].scaled == 0;
      for (c[other] = 0; c[other] < numbers.counts[other] &&
                         r[gate][c[gate]].length + r[other][c[other]].length < n;
           ++c[other]) {
        const int rest = n - r[gate][c[gate]].length - r[other][c[other]].length;
        // With the hue written as 0 (one character), one choice of its roundings stands
        // for all.
        const int hueCount = hueWrittenAsZero ? 1 : numbers.counts[hue];
        for (c[hue] = 0; c[hue] < hueCount; ++c[hue]) {
          const int hueLength = hueWrittenAsZero ? 1 : r[hue][c[hue]].length;
          if (hueLength > rest) break;
          if (hueLength < rest) continue;
          const double s = slack(c);
          if (s > bestSlack) {
            bestSlack = s;
            best = c;
          }
        }
      }
    }
  }
  return best;
}

// How far inside byte k a reading lands, as a fraction of the half step less the margin:
// 1 at the byte's centre, 0 at kByteMargin from its edge, below 0 outside.
double ByteSlack(double reading, int k) {
  constexpr double kHalf = 0.5 - kByteMargin;
  return (kHalf - std::abs(reading - k)) / kHalf;
}

constexpr char kHexDigits[] = "0123456789abcdef";

// The prefix and the three bytes in lower-case hexadecimal, red first.
std::string HexText(const char* prefix, TColor rgb) {
  std::string text = prefix;
  for (int byte : BytesOf(rgb)) {
    text += kHexDigits[byte >> 4];
    text += kHexDigits[byte & 15];
  }
  return text;
}

Triple SrgbOf(const Bytes& bytes) {
  return {bytes[0] / 255.0, bytes[1] / 255.0, bytes[2] / 255.0};
}

}  // namespace

std::string CssHexText(TColor rgb) {
  return HexText("#", rgb);
}

std::string CssRgbText(TColor rgb) {
  const Bytes bytes = BytesOf(rgb);
  std::string text = "rgb(";
  Append(text, bytes[0]);
  text += ", ";
  Append(text, bytes[1]);
  text += ", ";
  Append(text, bytes[2]);
  text += ')';
  return text;
}

std::string CssHslText(TColor rgb) {
  const Bytes bytes = BytesOf(rgb);
  const Numbers numbers = RoundingsOf(SrgbToHsl(SrgbOf(bytes)), 0, 1);
  const auto slack = [&](const Choice& choice) {
    const std::array<Rounded, 3> n = Written(numbers, choice);
    const Triple srgb = HslToSrgb({n[0].value, n[1].value, n[2].value});
    double least = 1;
    for (int i = 0; i < 3; ++i) least = std::min(least, ByteSlack(srgb[i] * 255, bytes[i]));
    return least;
  };
  const std::array<Rounded, 3> n = Written(numbers, Shortest(numbers, slack));
  std::string text = "hsl(";
  Append(text, n[0]);
  text += ", ";
  Append(text, n[1]);
  text += "%, ";
  Append(text, n[2]);
  text += "%)";
  return text;
}

std::string CssOklchText(TColor rgb) {
  const Bytes bytes = BytesOf(rgb);
  // The point to write: where CSS Color 4's reading and Chromium's lie equally far either
  // side of each byte's centre.
  const Triple exact = SrgbToOklch(SrgbOf(bytes));
  const Triple lab = OklchToOklab(exact);
  const Triple css = LinearSrgbOf(CssOklabReading(), lab);
  const Triple chromium = LinearSrgbOf(ChromiumOklabReading(), lab);
  Triple centred;
  for (int i = 0; i < 3; ++i) {
    centred[i] =
        (bytes[i] - (LinearLightToSrgb(chromium[i]) - LinearLightToSrgb(css[i])) * 255 / 2) / 255;
  }
  Triple lch = SrgbToOklch(centred);
  lch[0] *= 100;  // written in percent
  const Numbers numbers = RoundingsOf(lch, 2, 1);
  // Each byte's bounds in linear light, where both readings are compared.
  Triple low, high;
  for (int i = 0; i < 3; ++i) {
    low[i] = SrgbToLinearLight((bytes[i] - 0.5 + kByteMargin) / 255);
    high[i] = SrgbToLinearLight((bytes[i] + 0.5 - kByteMargin) / 255);
  }
  std::array<double, kRoundings> cosines, sines;
  for (int h = 0; h < numbers.counts[2]; ++h) {
    const double radians = numbers.roundings[2][h].value * (std::numbers::pi / 180);
    cosines[h] = std::cos(radians);
    sines[h] = std::sin(radians);
  }
  const OklabReading* readings[] = {&CssOklabReading(), &ChromiumOklabReading()};
  const auto slack = [&](const Choice& choice) {
    const double lightness = numbers.roundings[0][choice[0]].value / 100;
    const double chroma = numbers.roundings[1][choice[1]].value;
    const Triple lab = {lightness, chroma * cosines[choice[2]], chroma * sines[choice[2]]};
    double least = 1;
    for (const OklabReading* reading : readings) {
      const Triple linear = LinearSrgbOf(*reading, lab);
      for (int i = 0; i < 3; ++i) {
        const double half = (high[i] - low[i]) / 2;
        least = std::min(least, std::min(linear[i] - low[i], high[i] - linear[i]) / half);
      }
    }
    return least;
  };
  const std::array<Rounded, 3> n = Written(numbers, Shortest(numbers, slack));
  std::string text = "oklch(";
  Append(text, n[0]);
  text += "% ";
  Append(text, n[1]);
  text += ' ';
  Append(text, n[2]);
  text += ')';
  return text;
}

std::string HexIntegerText(TColor rgb) {
  return HexText("0x", rgb);
}

std::string ShaderVectorText(TColor rgb) {
  std::string text = "vec3(";
  const Bytes bytes = BytesOf(rgb);
  for (int i = 0; i < 3; ++i) {
    if (i > 0) text += ", ";
    const int k = bytes[i];
    Rounded r = RoundTo(k / 255.0, 0, false);
    for (int d = 1; ByteSlack(r.value * 255, k) < 0 && d <= kMaxDecimals; ++d) {
      r = RoundTo(k / 255.0, d, false);
    }
    Append(text, r);
  }
  text += ')';
  return text;
}

std::string CssNameText(TColor rgb) {
  const Rgb channels = {RedOf(rgb), GreenOf(rgb), BlueOf(rgb)};
  for (const NamedColour& named : CssNamedColours()) {
    if (named.rgb != channels) continue;
    std::string name;
    for (char c : named.name) {
      if (c != ' ') name += c;
    }
    return name;
  }
  return {};
}

}  // namespace picker
