#include "picker/core/pickerstate.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <utility>
#include <vector>

#include "base/errors.h"
#include "base/format.h"
#include "picker/core/fieldrules.h"
#include "support/scoped_locale.h"

namespace picker {
namespace {

using Texts = std::vector<std::string>;

// The fields an edit of `field` reads the colour from, which it must never rewrite.
std::vector<Field> GroupOf(Field field) {
  if (field <= Field::V) return {Field::H, Field::S, Field::V};
  if (field <= Field::B) return {Field::R, Field::G, Field::B};
  return {Field::Word};
}

// How many writes of `shown` go into a field of `field`'s group.
int SourceWrites(const ShownColour& shown, Field field) {
  int writes = 0;
  for (const FieldWrite& write : shown.Writes()) {
    for (Field source : GroupOf(field)) writes += write.field == source;
  }
  return writes;
}

Texts FieldTexts(const PickerState& state) {
  Texts texts;
  for (std::size_t i = 0; i < kFieldCount; ++i) texts.push_back(state.Text(static_cast<Field>(i)));
  return texts;
}

class PickerStateTest : public ::testing::Test {
 protected:
  void TearDown() override { EXPECT_EQ(sourceWrites, 0); }
  Texts FieldTexts() const { return picker::FieldTexts(state); }
  // The user's edits, one after another, as the fields panel hands them over.
  void Edits(std::initializer_list<std::pair<Field, const char*>> edits) {
    for (const auto& [field, text] : edits)
      sourceWrites += SourceWrites(state.Edit(field, text), field);
  }

  PickerState state;
  int sourceWrites = 0;  // writes into a field the update read from: never expected
};

TEST_F(PickerStateTest, StartsAsTheWindowStarts) {
  EXPECT_EQ(state.HueX(), 0);
  EXPECT_EQ(state.SatY(), 0);
  EXPECT_EQ(state.ValY(), 0);
  EXPECT_EQ(state.Colour(), clBtnFace);
  EXPECT_EQ(state.Word(), 16777215);  // the decimal field's text, whatever the swatch
  EXPECT_EQ(FieldTexts(), (Texts{"0", "0", "0", "0", "0", "0", "16777215"}));
}

TEST_F(PickerStateTest, FromMarkersAtGreen) {
  const ShownColour shown = state.UpdateFromMarkers(60, 0, 0);
  EXPECT_EQ(FieldTexts(), (Texts{"120", "100", "100", "0", "255", "0", "65280"}));
  EXPECT_EQ(state.Colour(), 65280);
  EXPECT_EQ(state.Word(), 65280);
  EXPECT_EQ(state.HueX(), 60);
  // Written in the field's order, every one.
  std::vector<Field> order;
  for (const FieldWrite& write : shown.Writes()) order.push_back(write.field);
  EXPECT_EQ(order, (std::vector<Field>{Field::H, Field::S, Field::V, Field::R, Field::G, Field::B,
                                       Field::Word}));
}

TEST_F(PickerStateTest, WritesInTheOrderOfTheirSource) {
  using F = Field;
  struct Case {
    const char* name;
    std::function<ShownColour(PickerState&)> update;
    std::vector<Field> order;
  } cases[] = {
      {"H", [](PickerState& s) { return s.Edit(F::H, "30"); }, {F::R, F::G, F::B, F::Word}},
      {"G", [](PickerState& s) { return s.Edit(F::G, "30"); }, {F::H, F::S, F::V, F::Word}},
      {"WORD",
       [](PickerState& s) { return s.Edit(F::Word, "30"); },
       {F::R, F::G, F::B, F::H, F::S, F::V}},
      {"colour",
       [](PickerState& s) { return s.UpdateFromColor(30); },
       {F::R, F::G, F::B, F::H, F::S, F::V, F::Word}},
  };
  for (const Case& c : cases) {
    PickerState fresh;
    std::vector<Field> order;
    const ShownColour shown = c.update(fresh);
    for (const FieldWrite& write : shown.Writes()) {
      order.push_back(write.field);
      EXPECT_EQ(write.text, fresh.Text(write.field)) << c.name;
    }
    EXPECT_EQ(order, c.order) << c.name;
  }
}

TEST_F(PickerStateTest, FromHsvEditsTable) {
  struct Case {
    const char *h, *s, *v;
    Texts expected;
    double hueX, satY, valY;
  } cases[] = {
      {"30", "100", "100", {"30", "100", "100", "255", "127", "0", "32767"}, 15, 0, 0},
      {"0", "0", "60", {"0", "0", "60", "152", "152", "152", "10000536"}, 0, 100, 40},
      {"360", "100", "100", {"360", "100", "100", "255", "0", "0", "255"}, 180, 0, 0},
  };
  for (const auto& c : cases) {
    Edits({{Field::H, c.h}, {Field::S, c.s}, {Field::V, c.v}});
    EXPECT_EQ(FieldTexts(), c.expected) << c.h << "," << c.s << "," << c.v;
    EXPECT_EQ(state.HueX(), c.hueX);
    EXPECT_EQ(state.SatY(), c.satY);
    EXPECT_EQ(state.ValY(), c.valY);
  }
}

TEST_F(PickerStateTest, FromRgbEditsTable) {
  struct Case {
    const char *r, *g, *b;
    Texts expected;
    double hueX;
  } cases[] = {
      {"255", "127", "0", {"30", "100", "100", "255", "127", "0", "32767"}, 29.88235294117647 / 2},
      {"128", "128", "128", {"0", "0", "50", "128", "128", "128", "8421504"}, 0},
      {"255", "0", "1", {"360", "100", "100", "255", "0", "1", "65791"}, 359.7647058823529 / 2},
      {"255", "253", "252", {"20", "1", "100", "255", "253", "252", "16580095"}, 10},
  };
  for (const auto& c : cases) {
    Edits({{Field::R, c.r}, {Field::G, c.g}, {Field::B, c.b}});
    EXPECT_EQ(FieldTexts(), c.expected) << c.r << "," << c.g << "," << c.b;
    EXPECT_NEAR(state.HueX(), c.hueX, 1e-12);
  }
}

TEST_F(PickerStateTest, AnEditReadsTheOtherTextsOfItsGroupFromTheState) {
  // Each edit of a group gives a colour of its own, read from the group's texts as they
  // stand: those the colour taken since wrote, with the edited one replaced.
  Edits({{Field::R, "255"}, {Field::G, "127"}});
  EXPECT_EQ(state.Text(Field::Word), "32767");
  state.UpdateFromColor(0x336699);
  Edits({{Field::B, "0"}});
  EXPECT_EQ(FieldTexts(), (Texts{"40", "100", "60", "153", "102", "0", "26265"}));
}

TEST_F(PickerStateTest, FromWordEditWhite) {
  Edits({{Field::Word, "16777215"}});
  EXPECT_EQ(FieldTexts(), (Texts{"0", "0", "100", "255", "255", "255", "16777215"}));
  EXPECT_EQ(state.Colour(), 16777215);
  EXPECT_EQ(state.SatY(), 100);
  EXPECT_EQ(state.ValY(), 0);
}

TEST_F(PickerStateTest, FromColorKeepsAll32BitsAndWritesThemSigned) {
  state.UpdateFromColor(static_cast<TColor>(0xFFFFFFFF));
  EXPECT_EQ(FieldTexts(), (Texts{"0", "0", "100", "255", "255", "255", "-1"}));
  EXPECT_EQ(state.Colour(), -1);
  EXPECT_EQ(state.Word(), -1);
  state.UpdateFromColor(0x000033);
  EXPECT_EQ(FieldTexts(), (Texts{"0", "100", "20", "51", "0", "0", "51"}));
}

TEST_F(PickerStateTest, RoutinesDoNotRewriteTheirSourceOrUnchangedFields) {
  // The source fields hold the current colour in a form no update writes ("007"): a
  // rewrite of a source would show as a changed text. Every other field already holds
  // what the update writes, so no field changes at all.
  struct Case {
    const char* name;
    std::vector<std::pair<Field, const char*>> edits;
  } cases[] = {
      {"RGB", {{Field::R, "000"}, {Field::G, "0255"}, {Field::B, "00"}}},
      {"HSV", {{Field::H, "0120"}, {Field::S, "0100"}, {Field::V, "00100"}}},
      {"WORD", {{Field::Word, "0065280"}}},
  };
  for (const Case& c : cases) {
    state.UpdateFromColor(0x00FF00);
    Texts expected = FieldTexts();
    for (const auto& [field, text] : c.edits) {
      expected[static_cast<std::size_t>(field)] = text;
      const Texts before = FieldTexts();
      const ShownColour shown = state.Edit(field, text);
      sourceWrites += SourceWrites(shown, field);
      for (const FieldWrite& write : shown.Writes()) {
        EXPECT_EQ(write.text, before[static_cast<std::size_t>(write.field)]) << c.name;
      }
    }
    EXPECT_EQ(FieldTexts(), expected) << c.name;
    EXPECT_EQ(state.Colour(), 0x00FF00) << c.name;
  }
}

TEST_F(PickerStateTest, StrictReadingRaisesOnNonNumber) {
  EXPECT_THROW(state.Edit(Field::R, "abc"), EConvertError);
  EXPECT_EQ(state.Text(Field::R), "abc");  // as the field holds it
}

// What "%.0f" of the exact difference 100 - marker gives, worked out in integers: the
// difference's exact binary value is rounded to 18 significant decimal digits (a half
// to even), then to a whole number (a half away from zero).
std::string PercentOfMarkerReference(double marker) {
  using Wide = unsigned __int128;
  int exponent = 0;
  const double mantissa = std::frexp(marker, &exponent);  // marker = mantissa * 2^exponent
  const auto m = static_cast<std::uint64_t>(std::ldexp(mantissa, 53));
  const int k = 53 - exponent;  // marker = m / 2^k
  if (marker < 0 || marker > 100 || k > 60) throw std::domain_error("marker out of range");
  const Wide n = (Wide{100} << k) - m;  // 100 - marker = n / 2^k
  if (n == 0) return "0";
  auto pow10 = [](int e) {
    Wide p = 1;
    while (e-- > 0) p *= 10;
    return p;
  };
  // The decimal exponent of the leading digit: 10^lead <= n / 2^k < 10^(lead + 1).
  int lead = 2;
  while (lead >= 0 ? (pow10(lead) << k) > n : n * pow10(-lead) < (Wide{1} << k)) --lead;
  const int shift = 17 - lead;  // 18 significant digits
  const Wide scaled = n * pow10(shift);
  Wide digits = scaled >> k;
  const Wide rest = scaled - (digits << k), half = Wide{1} << (k - 1);
  if (rest > half || (rest == half && digits % 2 == 1)) ++digits;
  Wide whole = digits / pow10(shift);
  if (digits % pow10(shift) >= 5 * pow10(shift - 1)) ++whole;
  return std::to_string(static_cast<std::uint64_t>(whole));
}

// The routines that write the percentages from the markers they have just set, each
// taking red, green and blue.
struct MarkerRoute {
  const char* name;
  std::function<void(PickerState&, int, int, int)> apply;
};

const MarkerRoute kMarkerRoutes[] = {
    {"RGB edits",
     [](PickerState& state, int r, int g, int b) {
       state.Edit(Field::R, std::to_string(r));
       state.Edit(Field::G, std::to_string(g));
       state.Edit(Field::B, std::to_string(b));
     }},
    {"WORD edit", [](PickerState& state, int r, int g,
                     int b) { state.Edit(Field::Word, std::to_string(r + 256 * g + 65536 * b)); }},
    {"UpdateFromColor", [](PickerState& state, int r, int g,
                           int b) { state.UpdateFromColor(r + 256 * g + 65536 * b); }},
};

class PercentTextTest : public testing::InLocale {};
INSTANTIATE_TEST_SUITE_P(Locales, PercentTextTest, ::testing::ValuesIn(testing::kNumberLocales),
                         testing::LocaleTestName);

// Saturation and value depend on the largest and smallest channel alone: every pair of
// them, through every routine that writes the percentages from the markers, gives the
// reference's texts. A difference rounded to double first differs in thirty pairs.
TEST_P(PercentTextTest, EveryChannelPairMatchesTheExactReference) {
  for (const MarkerRoute& route : kMarkerRoutes) {
    PickerState state;
    int mismatches = 0, doubleRoundedDiffers = 0;
    for (int max = 0; max <= 255; ++max) {
      for (int min = 0; min <= max; ++min) {
        // Which channel is the largest does not matter; each takes its turn.
        const int largest = (max + min) % 3;
        route.apply(state, largest == 0 ? max : min, largest == 1 ? max : min,
                    largest == 2 ? max : min);
        const std::string s = PercentOfMarkerReference(state.SatY());
        const std::string v = PercentOfMarkerReference(state.ValY());
        const std::string& shownS = state.Text(Field::S);
        const std::string& shownV = state.Text(Field::V);
        if (shownS != s || shownV != v) {
          if (++mismatches <= 5) {
            ADD_FAILURE() << route.name << " max " << max << " min " << min << ": S " << shownS
                          << " V " << shownV << ", expected S " << s << " V " << v;
          }
        }
        doubleRoundedDiffers +=
            FormatFloat0(static_cast<double>(100 - static_cast<long double>(state.SatY()))) != s;
      }
    }
    EXPECT_EQ(mismatches, 0) << route.name;
    EXPECT_EQ(doubleRoundedDiffers, 30) << route.name;
  }
}

TEST_P(PercentTextTest, SaturationsJustBelowAHalfRoundDown) {
  struct Case {
    int r, g, b;
    Texts hsv;
  } cases[] = {
      {200, 1, 1, {"0", "99", "78"}},  // 99.4999999999999996, not 100
      {40, 1, 1, {"0", "97", "16"}},
      {80, 14, 14, {"0", "82", "31"}},
      {255, 127, 0, {"30", "100", "100"}},
  };
  for (const MarkerRoute& route : kMarkerRoutes) {
    for (const Case& c : cases) {
      PickerState state;
      route.apply(state, c.r, c.g, c.b);
      EXPECT_EQ((Texts{state.Text(Field::H), state.Text(Field::S), state.Text(Field::V)}), c.hsv)
          << route.name << " " << c.r << "," << c.g << "," << c.b;
    }
  }
}

// From the markers the percentages are stored doubles before they are written: after
// (200, 1, 1) the saturation marker is 0.5000000000000004, and a move of the value
// marker writes the stored 100 - 0.5000000000000004 = 99.5 as 100.
TEST_F(PickerStateTest, FromMarkersWritesTheStoredPercentages) {
  state.UpdateFromColor(RgbColor(200, 1, 1));
  EXPECT_EQ(state.Text(Field::S), "99");
  EXPECT_EQ(state.SatY(), 0.5 + 0x1p-51);
  state.UpdateFromMarkers(state.HueX(), state.SatY(), 10);
  EXPECT_EQ(FieldTexts(), (Texts{"0", "100", "90", "229", "1", "1", "66021"}));
}

}  // namespace
}  // namespace picker

namespace picker {
namespace {

struct TextCase {
  Field field;
  const char* text;
  bool clampedFirst;  // as the field's change handler runs it; else read as it stands
  bool raises;
  std::array<const char*, kFieldCount> texts;
  TColor swatch;
  TColor word;  // the value the copy menu reads
  double hueX, satY, valY;
};

const TextCase kTextCases[] = {
#include "pickerstate_texts.inc"
};

// Every text a field can hold reaches the same fields, swatch, markers and copy-menu value
// as before the state owned the colour: empty, signs alone, "$" alone, blanks, hexadecimal,
// over-long and out-of-range numbers, read after the field's clamping and as they stand.
TEST(PickerStateTexts, EveryFieldTextGivesWhatItGaveBefore) {
  for (const TextCase& c : kTextCases) {
    PickerState state;
    state.UpdateFromColor(0x336699);
    const int limit = c.field == Field::H   ? 360
                      : c.field <= Field::V ? 100
                      : c.field <= Field::B ? 255
                                            : 16777215;
    const std::string text = c.clampedFirst ? IntToStr(ClampedFieldValue(c.text, limit)) : c.text;
    int sourceWrites = 0;
    const auto update = [&] { sourceWrites += SourceWrites(state.Edit(c.field, text), c.field); };
    const std::string name = std::to_string(static_cast<int>(c.field)) + " \"" + c.text + "\"" +
                             (c.clampedFirst ? " clamped" : " as it stands");
    if (c.raises) {
      EXPECT_THROW(update(), Exception) << name;
      continue;
    }
    update();
    for (std::size_t i = 0; i < kFieldCount; ++i) {
      EXPECT_EQ(state.Text(static_cast<Field>(i)), c.texts[i]) << name << " field " << i;
    }
    EXPECT_EQ(state.Colour(), c.swatch) << name;
    EXPECT_EQ(state.Word(), c.word) << name;
    EXPECT_EQ(state.HueX(), c.hueX) << name;
    EXPECT_EQ(state.SatY(), c.satY) << name;
    EXPECT_EQ(state.ValY(), c.valY) << name;
    EXPECT_EQ(sourceWrites, 0) << name;
  }
}

TEST(FieldRules, ClampedValue) {
  struct Case {
    const char* text;
    std::int32_t limit, expected;
  } cases[] = {
      {"365", 360, 360},      {"", 100, 0},      {"-", 255, 0},
      {"-12", 255, 0},        {"$12", 255, 18},  {"0x1F", 255, 31},
      {"$FF", 255, 255},      {" 12", 100, 12},  {"12 ", 100, 0},
      {"007", 255, 7},        {"ab", 100, 0},    {"99999999", 16777215, 16777215},
      {"2147483648", 360, 0}, {"360", 360, 360}, {"0", 360, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(ClampedFieldValue(c.text, c.limit), c.expected) << c.text;
}

TEST(FieldRules, SteppedValue) {
  struct Case {
    const char* text;
    std::int32_t limit;
    FieldStep step;
    std::int64_t expected;
  } cases[] = {
      {"95", 100, FieldStep::PageUp, 100},
      {"100", 100, FieldStep::PageUp, 100},
      {"5", 100, FieldStep::PageDown, 0},
      {"50", 100, FieldStep::PageDown, 40},
      {"0", 255, FieldStep::Down, 0},
      {"0", 255, FieldStep::Up, 1},
      {"-1", 16777215, FieldStep::Up, 0},
      {"-1", 16777215, FieldStep::PageDown, 0},
      {"abc", 255, FieldStep::Up, 1},
      {"$10", 255, FieldStep::Down, 15},
      {"16777216", 16777215, FieldStep::Down, 16777215},
      {"16777210", 16777215, FieldStep::PageUp, 16777215},
      // Only the one bound: a number above the limit steps down past it unclamped.
      {"300", 255, FieldStep::PageDown, 290},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SteppedFieldValue(c.text, c.limit, c.step), c.expected)
        << c.text << " step " << static_cast<int>(c.step);
  }
}

}  // namespace
}  // namespace picker
