// The clipboard through the toolkit, which serves the X11 and the Wayland clipboard alike.
#pragma once

#include <functional>

#include "platform/services.h"

namespace picker {

class QtClipboard : public Clipboard {
 public:
  using PasteReader = std::function<std::optional<std::string>(PasteSource)>;
  // `tookEffect` tells after a write whether the display now holds the text; without it
  // every write counts as done (a Wayland compositor tells a client nothing of the kind).
  // `needsKeyboard`: the display drops a text written by a client without the keyboard.
  // `readPaste` reads a paste's text within a bound; without it the toolkit reads it.
  explicit QtClipboard(std::function<bool()> tookEffect = {}, bool needsKeyboard = false,
                       PasteReader readPaste = {})
      : tookEffect_(std::move(tookEffect)),
        needsKeyboard_(needsKeyboard),
        readPaste_(std::move(readPaste)) {}

  // Makes `text` the clipboard's only content (plain text, CLIPBOARD selection). The
  // program then serves the text while it runs; throws picker::Exception "Cannot open
  // clipboard" when there is no clipboard or the write did not take effect.
  void SetText(const std::string& text) override;
  bool NeedsKeyboardToWrite() const override { return needsKeyboard_; }
  std::optional<std::string> PasteText(PasteSource source) override;

 private:
  std::function<bool()> tookEffect_;
  bool needsKeyboard_;
  PasteReader readPaste_;
};

}  // namespace picker
