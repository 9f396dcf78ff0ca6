// A paste's text read from an X selection, apart from the toolkit and within a bound.
#pragma once

#include <chrono>
#include <cstddef>
#include <optional>
#include <string>

#include "platform/services.h"

namespace picker {

// No field keeps more of a paste than its start: a longer text is cut to this many bytes.
inline constexpr std::size_t kMostPasteBytes = 64 * 1024;

// The text that another program's X selection `selection` ("CLIPBOARD", "PRIMARY")
// holds, read on a connection of its own: its targets, then the text (in parts, for a long
// one), all within `bound`. Nothing when the selection has no owner, offers no text, or
// its owner does not hand the text over in time: the toolkit would wait 5 s for each
// request with the window standing still. Not for this program's own selection: the
// event loop that would answer waits here.
std::optional<std::string> X11ForeignSelectionText(const char* selection,
                                                   std::chrono::milliseconds bound);

// What a paste from `source` brings: this program's own selection from the toolkit,
// another program's within half a second, long enough for an owner that is busy but
// alive, short enough to pass for a hitch.
std::optional<std::string> X11PasteText(PasteSource source);

}  // namespace picker
