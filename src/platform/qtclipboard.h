// The clipboard through the toolkit, which serves the X11 and the Wayland clipboard alike.
#pragma once

#include <functional>

#include "platform/services.h"

namespace picker {

class QtClipboard : public Clipboard {
 public:
  // `tookEffect` tells after a write whether the display now holds the text; without it
  // every write counts as done (a Wayland compositor tells a client nothing of the kind).
  // `needsKeyboard`: the display drops a text written by a client without the keyboard.
  explicit QtClipboard(std::function<bool()> tookEffect = {}, bool needsKeyboard = false)
      : tookEffect_(std::move(tookEffect)), needsKeyboard_(needsKeyboard) {}

  // Makes `text` the clipboard's only content (plain text, CLIPBOARD selection). The
  // program then serves the text while it runs; throws picker::Exception "Cannot open
  // clipboard" when there is no clipboard or the write did not take effect.
  void SetText(const std::string& text) override;
  bool NeedsKeyboardToWrite() const override { return needsKeyboard_; }

 private:
  std::function<bool()> tookEffect_;
  bool needsKeyboard_;
};

}  // namespace picker
