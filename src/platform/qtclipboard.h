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
  // `sourceAnswers` asks a paste source's owner whether it answers; without it every
  // source counts as answering.
  explicit QtClipboard(std::function<bool()> tookEffect = {}, bool needsKeyboard = false,
                       std::function<bool(PasteSource)> sourceAnswers = {})
      : tookEffect_(std::move(tookEffect)),
        needsKeyboard_(needsKeyboard),
        sourceAnswers_(std::move(sourceAnswers)) {}

  // Makes `text` the clipboard's only content (plain text, CLIPBOARD selection). The
  // program then serves the text while it runs; throws picker::Exception "Cannot open
  // clipboard" when there is no clipboard or the write did not take effect.
  void SetText(const std::string& text) override;
  bool NeedsKeyboardToWrite() const override { return needsKeyboard_; }
  bool SourceAnswers(PasteSource source) override {
    return !sourceAnswers_ || sourceAnswers_(source);
  }

 private:
  std::function<bool()> tookEffect_;
  bool needsKeyboard_;
  std::function<bool(PasteSource)> sourceAnswers_;
};

}  // namespace picker
