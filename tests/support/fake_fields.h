// In-memory stand-ins for the picker's fields and swatch.
#pragma once

#include <string>

#include "picker/core/fields.h"

namespace picker::testing {

class FakeField : public TextField {
 public:
  FakeField(std::string text, int tag) : text_(std::move(text)), tag_(tag) {}
  std::string Text() const override { return text_; }
  void SetText(const std::string& text) override {
    if (text == text_) return;
    text_ = text;
    ++writes;
    Changed();
  }
  int Tag() const override { return tag_; }
  int writes = 0;

 private:
  std::string text_;
  int tag_;
};

class FakeSwatch : public ColorHolder {
 public:
  TColor Color() const override { return color_; }
  void SetColor(TColor color) override { color_ = color; }

 private:
  TColor color_ = clBtnFace;
};

// The seven fields with their start-up texts and limits, and the swatch.
struct FakeHolders {
  FakeField leH{"0", 360}, leS{"0", 100}, leV{"0", 100};
  FakeField leR{"0", 255}, leG{"0", 255}, leB{"0", 255};
  FakeField leWord{"16777215", 16777215};
  FakeSwatch swatch;
  PickerHolders Holders() { return {leH, leS, leV, leR, leG, leB, leWord, swatch}; }
};

}  // namespace picker::testing
