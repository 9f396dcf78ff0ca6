// The clipboard through the toolkit, with an X11 check that the write took effect.
#pragma once

#include "platform/services.h"

namespace picker {

class X11Clipboard : public Clipboard {
 public:
  // Makes `text` the clipboard's only content (plain text, CLIPBOARD selection). Under X
  // the program then owns the selection and serves the text while it runs; throws
  // picker::Exception "Cannot open clipboard" when the server shows another owner or none.
  void SetText(const std::string& text) override;
};

}  // namespace picker
