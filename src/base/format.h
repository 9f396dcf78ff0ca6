// Number and text formatting with the exact rules the program's texts rely on.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <variant>

namespace picker {

// One argument of Format: a whole number, a text or a floating-point number. Floating
// arguments are taken as extended (long double), so an unstored intermediate result
// reaches the rounding with all its digits.
using FormatArg = std::variant<std::int64_t, std::string_view, long double>;

// Every text here is the same in every locale: digits, "-" and "." only.

// Fills a format literal with its arguments, in order. Directives:
// "%%"; "%[width][.precision]d" (decimal, precision = least digits, width = least
// length, right-aligned); "%[width]s"; "%.0f"; "%[.precision]x" (uppercase hex).
// A directive without a matching argument, or of the wrong kind, throws EConvertError.
std::string Format(std::string_view format, std::initializer_list<FormatArg> args);

// "%d" of a whole number: decimal, a minus sign if negative, no grouping.
std::string IntToStr(std::int64_t value);

// Value as an unsigned 32-bit number in uppercase hexadecimal, at least `digits` digits.
std::string IntToHex(std::uint32_t value, int digits);

// "%.0f": first rounded to 18 significant digits (half to even), then to a whole
// number with a half going away from zero. 0.5 gives "1", 2.5 gives "3". Takes an
// extended value: pass a difference such as 100 - FSatY unrounded, as
// 100 - static_cast<long double>(FSatY); rounded to double first it can cross a half.
std::string FormatFloat0(long double value);

// General float text: at most 15 significant digits, no trailing zeros, scientific
// form ("1E-5", "1.5E20") only for very small or large values; '.' as decimal point.
std::string FloatToStr(double value);

}  // namespace picker
