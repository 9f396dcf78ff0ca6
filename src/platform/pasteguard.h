// Whether a paste can read the clipboard without holding the window for long.
#pragma once

namespace picker {

enum class PasteSource {
  kClipboard,  // Ctrl+V, Shift+Insert, the edit menu's Paste
  kSelection,  // the middle button: the text last selected anywhere (X11's PRIMARY)
};

// False when the source's owner, on X11, does not answer a request for its formats within
// half a second: the toolkit would wait for it 5 s per request, three times, with the
// window standing still. True elsewhere (Wayland, no display), where nothing is asked.
bool PasteSourceAnswers(PasteSource source);

}  // namespace picker
