// Whether the owner of an X selection answers at all, asked apart from the toolkit.
#pragma once

#include <chrono>

#include "platform/services.h"

namespace picker {

// True when the X selection `selection` ("CLIPBOARD", "PRIMARY") has no owner, is owned
// by this program, or its owner answers a request for its targets within `bound`; also
// true without an X connection or when the question cannot be put. The request goes out
// on a connection of its own, so that the toolkit's connection sees nothing of it.
bool X11SelectionOwnerAnswers(const char* selection, std::chrono::milliseconds bound);

// Whether the owner of a paste's source answers within half a second: long enough for an
// owner that is busy but alive, short enough to pass for a hitch.
bool X11PasteSourceAnswers(PasteSource source);

}  // namespace picker
