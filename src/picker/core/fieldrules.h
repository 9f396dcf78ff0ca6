// The rules of the seven numeric fields, apart from any widget: what number a typed text
// becomes, and what the step keys make of it.
#pragma once

#include <cstdint>
#include <string_view>

namespace picker {

// The number a field holds after the user's edit: the text read leniently (no number
// gives 0), then brought within 0..limit.
std::int32_t ClampedFieldValue(std::string_view text, std::int32_t limit);

enum class FieldStep { Up, Down, PageUp, PageDown };

// The number a step key gives: the text read leniently, then one or ten up, capped at
// `limit`, or down, floored at 0. Only that one bound applies: the field's change
// handler applies both afterwards.
std::int64_t SteppedFieldValue(std::string_view text, std::int32_t limit, FieldStep step);

}  // namespace picker
