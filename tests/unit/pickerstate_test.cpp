#include "picker/core/pickerstate.h"

#include <gtest/gtest.h>

#include <functional>

#include "base/errors.h"
#include "support/fake_fields.h"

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

}  // namespace
}  // namespace picker
