#include "picker/core/pickerstate.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>

#include "base/errors.h"
#include "base/format.h"
#include "support/fake_fields.h"
#include "support/scoped_locale.h"

namespace picker {
namespace {

using testing::FakeHolders;

class PickerStateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Any change handler that runs during an update is a fault: updates are silent.
    for (TextField* f : All()) f->SetOnChange([this] { ++changeEvents; });
  }
  std::vector<TextField*> All() {
    return {&f.leH, &f.leS, &f.leV, &f.leR, &f.leG, &f.leB, &f.leWord};
  }
  std::vector<std::string> FieldTexts() {
    std::vector<std::string> texts;
    for (TextField* field : All()) texts.push_back(field->Text());
    return texts;
  }
  void SetTexts(TextField& a, const char* ta, TextField& b, const char* tb, TextField& c,
                const char* tc) {
    SetEditTextSilently(a, ta);
    SetEditTextSilently(b, tb);
    SetEditTextSilently(c, tc);
  }

  FakeHolders f;
  PickerState state{f.Holders()};
  int changeEvents = 0;
};

using Texts = std::vector<std::string>;

TEST_F(PickerStateTest, FromMarkersAtGreen) {
  state.FHueX = 60;
  state.FSatY = 0;
  state.FValY = 0;
  state.UpdateFromMarkers();
  EXPECT_EQ(FieldTexts(), (Texts{"120", "100", "100", "0", "255", "0", "65280"}));
  EXPECT_EQ(f.swatch.Color(), 65280);
  EXPECT_EQ(state.FHueX, 60);
  EXPECT_EQ(changeEvents, 0);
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
    SetTexts(f.leH, c.h, f.leS, c.s, f.leV, c.v);
    state.UpdateFromHsvEdits();
    EXPECT_EQ(FieldTexts(), c.expected) << c.h << "," << c.s << "," << c.v;
    EXPECT_EQ(state.FHueX, c.hueX);
    EXPECT_EQ(state.FSatY, c.satY);
    EXPECT_EQ(state.FValY, c.valY);
  }
  EXPECT_EQ(changeEvents, 0);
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
    SetTexts(f.leR, c.r, f.leG, c.g, f.leB, c.b);
    state.UpdateFromRgbEdits();
    EXPECT_EQ(FieldTexts(), c.expected) << c.r << "," << c.g << "," << c.b;
    EXPECT_NEAR(state.FHueX, c.hueX, 1e-12);
  }
  EXPECT_EQ(changeEvents, 0);
}

TEST_F(PickerStateTest, FromWordEditWhite) {
  SetEditTextSilently(f.leWord, "16777215");
  state.UpdateFromWordEdit();
  EXPECT_EQ(FieldTexts(), (Texts{"0", "0", "100", "255", "255", "255", "16777215"}));
  EXPECT_EQ(f.swatch.Color(), 16777215);
  EXPECT_EQ(state.FSatY, 100);
  EXPECT_EQ(state.FValY, 0);
}

TEST_F(PickerStateTest, FromColorKeepsAll32BitsAndWritesThemSigned) {
  state.UpdateFromColor(static_cast<TColor>(0xFFFFFFFF));
  EXPECT_EQ(FieldTexts(), (Texts{"0", "0", "100", "255", "255", "255", "-1"}));
  EXPECT_EQ(f.swatch.Color(), -1);
  state.UpdateFromColor(0x000033);
  EXPECT_EQ(FieldTexts(), (Texts{"0", "100", "20", "51", "0", "0", "51"}));
}

TEST_F(PickerStateTest, RoutinesDoNotRewriteTheirSourceOrUnchangedFields) {
  // The source fields hold the current colour in a form no update writes ("007"): a
  // rewrite of a source would show as a changed text. Every other field already holds
  // what the update writes, so no field is written at all.
  struct Case {
    const char* name;
    Texts sources;  // typed into the routine's three (or one) source fields
    std::function<void()> update;
    std::vector<testing::FakeField*> sourceFields;
  } cases[] = {
      {"RGB",
       {"000", "0255", "00"},
       [this] { state.UpdateFromRgbEdits(); },
       {&f.leR, &f.leG, &f.leB}},
      {"HSV",
       {"0120", "0100", "00100"},
       [this] { state.UpdateFromHsvEdits(); },
       {&f.leH, &f.leS, &f.leV}},
      {"WORD", {"0065280"}, [this] { state.UpdateFromWordEdit(); }, {&f.leWord}},
  };
  for (const Case& c : cases) {
    state.UpdateFromColor(0x00FF00);
    for (std::size_t i = 0; i < c.sourceFields.size(); ++i) {
      SetEditTextSilently(*c.sourceFields[i], c.sources[i]);
    }
    for (auto* field : {&f.leH, &f.leS, &f.leV, &f.leR, &f.leG, &f.leB, &f.leWord})
      field->writes = 0;
    c.update();
    for (std::size_t i = 0; i < c.sourceFields.size(); ++i) {
      EXPECT_EQ(c.sourceFields[i]->Text(), c.sources[i]) << c.name;
    }
    for (auto* field : {&f.leH, &f.leS, &f.leV, &f.leR, &f.leG, &f.leB, &f.leWord}) {
      EXPECT_EQ(field->writes, 0) << c.name;
    }
    EXPECT_EQ(f.swatch.Color(), 0x00FF00) << c.name;
  }
}

TEST_F(PickerStateTest, StrictReadingRaisesOnNonNumber) {
  SetEditTextSilently(f.leR, "abc");
  EXPECT_THROW(state.UpdateFromRgbEdits(), EConvertError);
}

TEST_F(PickerStateTest, SetEditTextSilentlyRestoresTheHandler) {
  SetEditTextSilently(f.leH, "12");
  EXPECT_EQ(changeEvents, 0);
  f.leH.SetText("13");
  EXPECT_EQ(changeEvents, 1);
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
  std::function<void(testing::FakeHolders&, PickerState&, int, int, int)> apply;
};

const MarkerRoute kMarkerRoutes[] = {
    {"UpdateFromRgbEdits",
     [](testing::FakeHolders& f, PickerState& state, int r, int g, int b) {
       SetEditTextSilently(f.leR, std::to_string(r));
       SetEditTextSilently(f.leG, std::to_string(g));
       SetEditTextSilently(f.leB, std::to_string(b));
       state.UpdateFromRgbEdits();
     }},
    {"UpdateFromWordEdit",
     [](testing::FakeHolders& f, PickerState& state, int r, int g, int b) {
       SetEditTextSilently(f.leWord, std::to_string(r + 256 * g + 65536 * b));
       state.UpdateFromWordEdit();
     }},
    {"UpdateFromColor", [](testing::FakeHolders&, PickerState& state, int r, int g,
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
    testing::FakeHolders f;
    PickerState state{f.Holders()};
    int mismatches = 0, doubleRoundedDiffers = 0;
    for (int max = 0; max <= 255; ++max) {
      for (int min = 0; min <= max; ++min) {
        // Which channel is the largest does not matter; each takes its turn.
        const int largest = (max + min) % 3;
        route.apply(f, state, largest == 0 ? max : min, largest == 1 ? max : min,
                    largest == 2 ? max : min);
        const std::string s = PercentOfMarkerReference(state.FSatY);
        const std::string v = PercentOfMarkerReference(state.FValY);
        if (f.leS.Text() != s || f.leV.Text() != v) {
          if (++mismatches <= 5) {
            ADD_FAILURE() << route.name << " max " << max << " min " << min << ": S "
                          << f.leS.Text() << " V " << f.leV.Text() << ", expected S " << s << " V "
                          << v;
          }
        }
        doubleRoundedDiffers +=
            FormatFloat0(static_cast<double>(100 - static_cast<long double>(state.FSatY))) != s;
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
      testing::FakeHolders f;
      PickerState state{f.Holders()};
      route.apply(f, state, c.r, c.g, c.b);
      EXPECT_EQ((Texts{f.leH.Text(), f.leS.Text(), f.leV.Text()}), c.hsv)
          << route.name << " " << c.r << "," << c.g << "," << c.b;
    }
  }
}

// From the markers the percentages are stored doubles before they are written: after
// (200, 1, 1) the saturation marker is 0.5000000000000004, and a move of the value
// marker writes the stored 100 - 0.5000000000000004 = 99.5 as 100.
TEST_F(PickerStateTest, FromMarkersWritesTheStoredPercentages) {
  state.UpdateFromColor(RgbColor(200, 1, 1));
  EXPECT_EQ(f.leS.Text(), "99");
  EXPECT_EQ(state.FSatY, 0.5 + 0x1p-51);
  state.FValY = 10;
  state.UpdateFromMarkers();
  EXPECT_EQ(FieldTexts(), (Texts{"0", "100", "90", "229", "1", "1", "66021"}));
}

}  // namespace
}  // namespace picker
