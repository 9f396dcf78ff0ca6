// An in-memory stand-in for the main window's side of the picker state: the seven field
// texts and the swatch, showing an update as the window does.
#pragma once

#include <initializer_list>
#include <string>

#include "picker/core/pickerstate.h"

namespace picker::testing {

struct FakeField {
  std::string text;
  int tag;
  int writes = 0;  // texts written that differed from the one held
  const std::string& Text() const { return text; }
};

struct FakeHolders {
  FakeField leH{"0", 360}, leS{"0", 100}, leV{"0", 100};
  FakeField leR{"0", 255}, leG{"0", 255}, leB{"0", 255};
  FakeField leWord{"16777215", 16777215};
  TColor swatch = clBtnFace;
  int sourceWrites = 0;  // writes into a field the update read from: never expected

  FakeField& Of(Field field) {
    FakeField* fields[] = {&leH, &leS, &leV, &leR, &leG, &leB, &leWord};
    return *fields[static_cast<int>(field)];
  }

  // The swatch first, then every text in order; a text equal to the field's is no write.
  // `sources` are the fields the update read from.
  void Show(const ShownColour& shown, std::initializer_list<Field> sources = {}) {
    swatch = shown.swatch;
    for (const FieldWrite& write : shown.Writes()) {
      for (Field source : sources) sourceWrites += write.field == source;
      FakeField& field = Of(write.field);
      if (field.text == write.text) continue;
      field.text = write.text;
      ++field.writes;
    }
  }

  // The update routines as the window runs them, reading its fields' texts.
  void UpdateFromHsvEdits(PickerState& state) {
    Show(state.UpdateFromHsvEdits(leH.text, leS.text, leV.text), {Field::H, Field::S, Field::V});
  }
  void UpdateFromRgbEdits(PickerState& state) {
    Show(state.UpdateFromRgbEdits(leR.text, leG.text, leB.text), {Field::R, Field::G, Field::B});
  }
  void UpdateFromWordEdit(PickerState& state) {
    Show(state.UpdateFromWordEdit(leWord.text), {Field::Word});
  }
  void UpdateFromColor(PickerState& state, TColor color) { Show(state.UpdateFromColor(color)); }
  void UpdateFromMarkers(PickerState& state, double hueX, double satY, double valY) {
    Show(state.UpdateFromMarkers(hueX, satY, valY));
  }
};

}  // namespace picker::testing
