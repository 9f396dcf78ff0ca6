// The window's keys that mean the same wherever they act: the four arrows, and the keys
// that step a field's number. Each is mapped here once, so that every part that acts on
// such a key (and every part that speaks of it) knows the same keys.
#pragma once

#include <optional>

#include "picker/core/fieldrules.h"
#include "picker/core/loupe.h"

namespace picker {

// The arrow of a toolkit key code, or nothing for another key.
std::optional<ArrowKey> ArrowOfKey(int key);

// The step of a field's number that a toolkit key code makes, or nothing.
std::optional<FieldStep> FieldStepOfKey(int key);

}  // namespace picker
