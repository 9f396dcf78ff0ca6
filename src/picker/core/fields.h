// What the picker state needs of a numeric field and of the swatch. The main window's
// widgets implement these; tests use plain in-memory stand-ins.
#pragma once

#include <functional>
#include <string>

#include "colour/tcolor.h"

namespace picker {

// A field holding a number as text. SetText does nothing when the text is unchanged;
// otherwise it replaces the text and runs the attached change handler, if any.
class TextField {
 public:
  using ChangeHandler = std::function<void()>;

  virtual ~TextField() = default;
  virtual std::string Text() const = 0;
  virtual void SetText(const std::string& text) = 0;
  virtual int Tag() const = 0;

  const ChangeHandler& OnChange() const { return onChange_; }
  void SetOnChange(ChangeHandler handler) { onChange_ = std::move(handler); }

 protected:
  // Implementations call this whenever their text has changed.
  void Changed() {
    if (onChange_) onChange_();
  }

 private:
  ChangeHandler onChange_;
};

// The colour swatch: holds a TColor exactly as written, all 32 bits.
class ColorHolder {
 public:
  virtual ~ColorHolder() = default;
  virtual TColor Color() const = 0;
  virtual void SetColor(TColor color) = 0;
};

// Writes a field's text with its change handler detached, so that the program's own
// writes never start another update.
void SetEditTextSilently(TextField& edit, const std::string& text);

}  // namespace picker
