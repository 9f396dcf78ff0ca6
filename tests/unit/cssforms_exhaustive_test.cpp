// Every one of the 16,777,216 colours: each text of the longer copy menu, read back by a
// reader written here apart from the program's conversions (its own parser, its own HSL
// formula, OKLCH through XYZ as CSS Color 4 defines it, and Chromium's float arithmetic
// step by step), lands inside the colour's three bytes. The CSS names are checked for
// being one per named colour; the browser test checks what they mean.
//
// Labelled "exhaustive": the sanitizer run of scripts/test.sh leaves it out (its time is
// in README, "The longer copy menu").
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <mutex>
#include <numbers>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "colour/cssforms.h"

namespace picker {
namespace {

using Channels = std::array<double, 3>;  // sRGB values, 0..1

// A reading must land at least 0.01 of a step inside its byte: Chromium's arithmetic,
// measured, needs 0.005 (a text on a half step, as hsl(39.7, 100%, 25%) is for red 127,
// draws 128).
constexpr double kLanding = 0.49;

bool Lands(const Channels& values, int r, int g, int b) {
  const int bytes[3] = {r, g, b};
  for (int i = 0; i < 3; ++i) {
    if (!(std::abs(values[i] * 255 - bytes[i]) <= kLanding)) return false;
  }
  return true;
}

// A small parser: the text must be exactly prefix, numbers with their separators, ")".
class Parser {
 public:
  explicit Parser(std::string_view text) : rest_(text) {}
  bool Take(std::string_view literal) {
    if (rest_.substr(0, literal.size()) != literal) return false;
    rest_.remove_prefix(literal.size());
    return true;
  }
  std::optional<double> Number() {
    // Plain decimals only: digits, at most one point, no sign or exponent.
    std::size_t n = 0;
    bool point = false;
    while (n < rest_.size() &&
           (std::isdigit(static_cast<unsigned char>(rest_[n])) || (rest_[n] == '.' && !point))) {
      point = point || rest_[n] == '.';
      ++n;
    }
    if (n == 0 || rest_[n - 1] == '.') return std::nullopt;
    double value = 0;
    const auto result = std::from_chars(rest_.data(), rest_.data() + n, value);
    if (result.ec != std::errc() || result.ptr != rest_.data() + n) return std::nullopt;
    rest_.remove_prefix(n);
    return value;
  }
  int HexByte() {
    if (rest_.size() < 2) return -1;
    int value = 0;
    for (int i = 0; i < 2; ++i) {
      const char c = rest_[i];
      const int digit = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
      if (digit < 0) return -1;
      value = value * 16 + digit;
    }
    rest_.remove_prefix(2);
    return value;
  }
  bool AtEnd() const { return rest_.empty(); }

 private:
  std::string_view rest_;
};

bool HexReadsBack(std::string_view text, std::string_view prefix, int r, int g, int b) {
  Parser p(text);
  if (!p.Take(prefix)) return false;
  const int red = p.HexByte(), green = p.HexByte(), blue = p.HexByte();
  return p.AtEnd() && red == r && green == g && blue == b;
}

bool RgbReadsBack(std::string_view text, int r, int g, int b) {
  Parser p(text);
  std::optional<double> v[3];
  const bool parsed = p.Take("rgb(") && (v[0] = p.Number()) && p.Take(", ") &&
                      (v[1] = p.Number()) && p.Take(", ") && (v[2] = p.Number()) && p.Take(")") &&
                      p.AtEnd();
  return parsed && *v[0] == r && *v[1] == g && *v[2] == b;
}

// HSL as CSS Color 3 first wrote it: two helper values and a hue-to-channel function.
double HueToChannel(double m1, double m2, double h) {
  if (h < 0) h += 1;
  if (h > 1) h -= 1;
  if (h * 6 < 1) return m1 + (m2 - m1) * h * 6;
  if (h * 2 < 1) return m2;
  if (h * 3 < 2) return m1 + (m2 - m1) * (2.0 / 3 - h) * 6;
  return m1;
}

bool HslReadsBack(std::string_view text, int r, int g, int b) {
  Parser p(text);
  std::optional<double> h, s, l;
  if (!(p.Take("hsl(") && (h = p.Number()) && p.Take(", ") && (s = p.Number()) && p.Take("%, ") &&
        (l = p.Number()) && p.Take("%)") && p.AtEnd())) {
    return false;
  }
  if (*h >= 360 || *s > 100 || *l > 100) return false;
  const double hue = *h / 360, sat = *s / 100, light = *l / 100;
  const double m2 = light <= 0.5 ? light * (sat + 1) : light + sat - light * sat;
  const double m1 = light * 2 - m2;
  return Lands({HueToChannel(m1, m2, hue + 1.0 / 3), HueToChannel(m1, m2, hue),
                HueToChannel(m1, m2, hue - 1.0 / 3)},
               r, g, b);
}

double Encode(double linear) {
  const double a = std::abs(linear);
  return std::copysign(a <= 0.0031308 ? 12.92 * a : 1.055 * std::pow(a, 1 / 2.4) - 0.055, linear);
}

// OKLab -> LMS -> XYZ (D65) -> linear sRGB, CSS Color 4's sample code, in double.
Channels CssReading(double lightness, double a, double b) {
  const double l = std::pow(lightness + 0.3963377773761749 * a + 0.2158037573099136 * b, 3);
  const double m = std::pow(lightness - 0.1055613458156586 * a - 0.0638541728258133 * b, 3);
  const double s = std::pow(lightness - 0.0894841775298119 * a - 1.2914855480194092 * b, 3);
  const double x = 1.2268798758459243 * l - 0.5578149944602171 * m + 0.2813910456659647 * s;
  const double y = -0.0405757452148008 * l + 1.1122868032803170 * m - 0.0717110580655164 * s;
  const double z = -0.0763729366746601 * l - 0.4214933324022432 * m + 1.5869240198367816 * s;
  return {Encode(12831.0 / 3959 * x - 329.0 / 214 * y - 1974.0 / 3959 * z),
          Encode(-851781.0 / 878810 * x + 1648619.0 / 878810 * y + 36519.0 / 878810 * z),
          Encode(705.0 / 12673 * x - 2585.0 / 12673 * y + 705.0 / 667 * z)};
}

using Matrix = std::array<std::array<float, 3>, 3>;

Matrix Times(const Matrix& p, const Matrix& q) {
  Matrix product{};
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) {
      for (int k = 0; k < 3; ++k) product[i][j] += p[i][k] * q[k][j];
    }
  }
  return product;
}

// Chromium's oklch(), step by step in float as the browser computes it: CSS Color 4's
// OKLab matrices, Bradford's D65 -> D50 adaptation as Skia builds it, and the inverse of
// Skia's sRGB profile matrix (inverted in double, as Skia does, then stored as float).
struct ChromiumReader {
  Matrix toD50, toSrgb;

  ChromiumReader() {
    const Matrix bradford = {
        {{0.8951f, 0.2664f, -0.1614f}, {-0.7502f, 1.7135f, 0.0367f}, {0.0389f, -0.0685f, 1.0296f}}};
    const Matrix bradfordInverse = {{{0.9869929f, -0.1470543f, 0.1599627f},
                                     {0.4323053f, 0.5183603f, 0.0492912f},
                                     {-0.0085287f, 0.0400428f, 0.9684867f}}};
    const float wx = 0.3127f, wy = 0.3290f;
    const float d65[3] = {wx / wy, 1, (1 - wx - wy) / wy}, d50[3] = {0.96422f, 1, 0.82521f};
    Matrix scale{};
    for (int i = 0; i < 3; ++i) {
      float from = 0, to = 0;
      for (int k = 0; k < 3; ++k) {
        from += bradford[i][k] * d65[k];
        to += bradford[i][k] * d50[k];
      }
      scale[i][i] = to / from;
    }
    toD50 = Times(bradfordInverse, Times(scale, bradford));
    const double m[3][3] = {{0.436065674, 0.385147095, 0.143066406},
                            {0.222488403, 0.716873169, 0.060607910},
                            {0.013916016, 0.097076416, 0.714096069}};
    const double det = m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) -
                       m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0]) +
                       m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]);
    for (int i = 0; i < 3; ++i) {
      for (int j = 0; j < 3; ++j) {
        // The cofactor of m[j][i] over the determinant.
        const int r0 = (j + 1) % 3, r1 = (j + 2) % 3, c0 = (i + 1) % 3, c1 = (i + 2) % 3;
        toSrgb[i][j] = static_cast<float>((m[r0][c0] * m[r1][c1] - m[r0][c1] * m[r1][c0]) / det);
      }
    }
  }

  Channels Read(float lightness, float a, float b) const {
    const float lms[3] = {lightness + 0.3963377773761749f * a + 0.2158037573099136f * b,
                          lightness - 0.1055613458156586f * a - 0.0638541728258133f * b,
                          lightness - 0.0894841775298119f * a - 1.2914855480194092f * b};
    const float l = lms[0] * lms[0] * lms[0], m = lms[1] * lms[1] * lms[1],
                s = lms[2] * lms[2] * lms[2];
    const float xyz[3] = {
        1.2268798758459243f * l - 0.5578149944602171f * m + 0.2813910456659647f * s,
        -0.0405757452148008f * l + 1.1122868032803170f * m - 0.0717110580655164f * s,
        -0.0763729366746601f * l - 0.4214933324022432f * m + 1.5869240198367816f * s};
    float d50[3] = {}, linear[3] = {};
    for (int i = 0; i < 3; ++i) {
      for (int k = 0; k < 3; ++k) d50[i] += toD50[i][k] * xyz[k];
    }
    for (int i = 0; i < 3; ++i) {
      for (int k = 0; k < 3; ++k) linear[i] += toSrgb[i][k] * d50[k];
    }
    Channels out;
    for (int i = 0; i < 3; ++i) {
      const float v = std::abs(linear[i]);
      out[i] = std::copysign(v < 0.0031308f ? 12.92f * v : 1.055f * std::pow(v, 1 / 2.4f) - 0.055f,
                             linear[i]);
    }
    return out;
  }
};

bool OklchReadsBack(const ChromiumReader& chromium, std::string_view text, int r, int g, int b) {
  Parser p(text);
  std::optional<double> lightness, chroma, hue;
  if (!(p.Take("oklch(") && (lightness = p.Number()) && p.Take("% ") && (chroma = p.Number()) &&
        p.Take(" ") && (hue = p.Number()) && p.Take(")") && p.AtEnd())) {
    return false;
  }
  if (*lightness > 100 || *hue >= 360) return false;
  const double radians = *hue * std::numbers::pi / 180;
  const double a = *chroma * std::cos(radians), bb = *chroma * std::sin(radians);
  return Lands(CssReading(*lightness / 100, a, bb), r, g, b) &&
         Lands(chromium.Read(static_cast<float>(*lightness / 100), static_cast<float>(a),
                             static_cast<float>(bb)),
               r, g, b);
}

// A shader stores round(x * 255).
bool VectorReadsBack(std::string_view text, int r, int g, int b) {
  Parser p(text);
  std::optional<double> v[3];
  if (!(p.Take("vec3(") && (v[0] = p.Number()) && p.Take(", ") && (v[1] = p.Number()) &&
        p.Take(", ") && (v[2] = p.Number()) && p.Take(")") && p.AtEnd())) {
    return false;
  }
  return *v[0] <= 1 && *v[1] <= 1 && *v[2] <= 1 && Lands({*v[0], *v[1], *v[2]}, r, g, b);
}

struct Findings {
  std::vector<std::string> failures;  // the first few
  long failureCount = 0;
  std::array<long, 6> failuresByForm{};
  std::set<std::string> names;
  long namedColours = 0;
  std::size_t longestHsl = 0, longestOklch = 0, longestVector = 0;
};

void CheckReds(int firstRed, int step, Findings& found) {
  const ChromiumReader chromium;
  for (int r = firstRed; r < 256; r += step) {
    for (int g = 0; g < 256; ++g) {
      for (int b = 0; b < 256; ++b) {
        const TColor colour = RgbColor(r, g, b);
        const std::string texts[] = {CssHexText(colour),     CssRgbText(colour),
                                     CssHslText(colour),     CssOklchText(colour),
                                     HexIntegerText(colour), ShaderVectorText(colour)};
        const bool lands[] = {
            HexReadsBack(texts[0], "#", r, g, b),  RgbReadsBack(texts[1], r, g, b),
            HslReadsBack(texts[2], r, g, b),       OklchReadsBack(chromium, texts[3], r, g, b),
            HexReadsBack(texts[4], "0x", r, g, b), VectorReadsBack(texts[5], r, g, b)};
        for (int i = 0; i < 6; ++i) {
          if (lands[i]) continue;
          ++found.failuresByForm[i];
          if (++found.failureCount <= 20) {
            found.failures.push_back(texts[i] + " for " + std::to_string(r) + ", " +
                                     std::to_string(g) + ", " + std::to_string(b));
          }
        }
        found.longestHsl = std::max(found.longestHsl, texts[2].size());
        found.longestOklch = std::max(found.longestOklch, texts[3].size());
        found.longestVector = std::max(found.longestVector, texts[5].size());
        const std::string name = CssNameText(colour);
        if (!name.empty()) {
          ++found.namedColours;
          found.names.insert(name);
        }
      }
    }
  }
}

TEST(CssFormsExhaustiveTest, EveryColourReadsBackFromEveryForm) {
  const int threads = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  std::vector<Findings> found(static_cast<std::size_t>(threads));
  std::vector<std::thread> workers;
  for (int t = 0; t < threads; ++t) workers.emplace_back(CheckReds, t, threads, std::ref(found[t]));
  for (std::thread& worker : workers) worker.join();

  Findings all;
  for (const Findings& f : found) {
    all.failureCount += f.failureCount;
    for (int i = 0; i < 6; ++i) all.failuresByForm[i] += f.failuresByForm[i];
    all.failures.insert(all.failures.end(), f.failures.begin(), f.failures.end());
    all.names.insert(f.names.begin(), f.names.end());
    all.namedColours += f.namedColours;
    all.longestHsl = std::max(all.longestHsl, f.longestHsl);
    all.longestOklch = std::max(all.longestOklch, f.longestOklch);
    all.longestVector = std::max(all.longestVector, f.longestVector);
  }
  EXPECT_EQ(all.failureCount, 0) << "by form (hex, rgb, hsl, oklch, integer, vec3): "
                                 << all.failuresByForm[0] << ", " << all.failuresByForm[1] << ", "
                                 << all.failuresByForm[2] << ", " << all.failuresByForm[3] << ", "
                                 << all.failuresByForm[4] << ", " << all.failuresByForm[5];
  for (const std::string& failure : all.failures)
    ADD_FAILURE() << "does not read back: " << failure;
  // CSS Color 4 names 139 distinct colours (148 keywords with their synonyms); one name each.
  EXPECT_EQ(all.namedColours, 139);
  EXPECT_EQ(all.names.size(), 139u);
  std::printf("longest texts: %zu (hsl), %zu (oklch), %zu (vec3)\n", all.longestHsl,
              all.longestOklch, all.longestVector);
}

}  // namespace
}  // namespace picker
