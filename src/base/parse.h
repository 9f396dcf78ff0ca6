// Reading whole numbers from text, leniently (fields the user types in) and strictly
// (texts the program wrote itself).
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace picker {

// Reads a signed 32-bit whole number: leading blanks skipped, then either an optional
// "+" or "-" and decimal digits, or a hexadecimal number introduced by "$", "x", "X",
// "0x" or "0X" (no sign); nothing may follow. Empty when the text is not such a number
// or the number lies outside the signed 32-bit range.
std::optional<std::int32_t> TryStrToInt(std::string_view text);

// TryStrToInt, with `fallback` for a text that is not a number.
std::int32_t StrToIntDef(std::string_view text, std::int32_t fallback);

// TryStrToInt; throws EConvertError "'<text>' is not a valid integer value" otherwise.
std::int32_t StrToInt(std::string_view text);

}  // namespace picker
