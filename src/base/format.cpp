#include "base/format.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

#include "base/errors.h"

namespace picker {

namespace {

std::string PadLeft(std::string text, std::size_t length, char fill) {
  if (text.size() < length) text.insert(0, length - text.size(), fill);
  return text;
}

std::string FormatDecimal(std::int64_t value, int width, int precision) {
  const bool negative = value < 0;
  // Work on the magnitude as unsigned so that the smallest value has a magnitude too.
  std::uint64_t magnitude =
      negative ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
  std::string digits = std::to_string(magnitude);
  digits = PadLeft(std::move(digits), static_cast<std::size_t>(precision), '0');
  if (negative) digits.insert(0, 1, '-');
  return PadLeft(std::move(digits), static_cast<std::size_t>(width), ' ');
}

[[noreturn]] void BadFormat(std::string_view format) {
  throw EConvertError("Format '" + std::string(format) + "' invalid or incompatible with argument");
}

}  // namespace

std::string IntToStr(std::int64_t value) {
  return FormatDecimal(value, 0, 0);
}

std::string IntToHex(std::uint32_t value, int digits) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string text;
  do {
    text.insert(text.begin(), kDigits[value & 0xF]);
    value >>= 4;
  } while (value != 0);
  return PadLeft(std::move(text), static_cast<std::size_t>(digits < 0 ? 0 : digits), '0');
}

std::string FormatFloat0(long double value) {
  if (!std::isfinite(value)) return std::isnan(value) ? "nan" : (value < 0 ? "-inf" : "inf");
  // 18 significant digits, correctly rounded (half to even on the exact binary value).
  // to_chars, unlike printf, writes "." whatever the process's locale says.
  char buffer[64];
  const std::to_chars_result written =
      std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific, 17);
  std::string_view text(buffer, static_cast<std::size_t>(written.ptr - buffer));
  const bool negative = text.front() == '-';
  if (negative) text.remove_prefix(1);
  const std::size_t e = text.find('e');
  std::string digits;
  for (char c : text.substr(0, e)) {
    if (c != '.') digits += c;
  }
  int exponent = 0;
  std::string_view exponentText = text.substr(e + 1);
  if (exponentText.front() == '+') exponentText.remove_prefix(1);
  std::from_chars(exponentText.data(), exponentText.data() + exponentText.size(), exponent);
  const int integerDigits = exponent + 1;  // digits before the decimal point

  std::string whole;
  bool roundUp = false;
  if (integerDigits <= 0) {
    whole = "0";
    roundUp = integerDigits == 0 && digits[0] >= '5';
  } else if (static_cast<std::size_t>(integerDigits) >= digits.size()) {
    whole = digits + std::string(static_cast<std::size_t>(integerDigits) - digits.size(), '0');
  } else {
    whole = digits.substr(0, static_cast<std::size_t>(integerDigits));
    roundUp = digits[static_cast<std::size_t>(integerDigits)] >= '5';
  }
  if (roundUp) {
    int i = static_cast<int>(whole.size()) - 1;
    while (i >= 0 && whole[static_cast<std::size_t>(i)] == '9')
      whole[static_cast<std::size_t>(i--)] = '0';
    if (i < 0) {
      whole.insert(whole.begin(), '1');
    } else {
      ++whole[static_cast<std::size_t>(i)];
    }
  }
  if (negative && whole != "0") whole.insert(whole.begin(), '-');
  return whole;
}

std::string FloatToStr(double value) {
  char buffer[64];
  // As printf's "%.15g", but with "." in every locale.
  const std::to_chars_result written =
      std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 15);
  std::string text(buffer, written.ptr);
  const std::size_t e = text.find('e');
  if (e == std::string::npos) return text;
  // "1.5e+20" -> "1.5E20", "1e-05" -> "1E-5".
  std::string mantissa = text.substr(0, e);
  const int exponent = std::atoi(text.c_str() + e + 1);
  return mantissa + "E" + std::to_string(exponent);
}

std::string Format(std::string_view format, std::initializer_list<FormatArg> args) {
  std::string out;
  auto next = args.begin();
  for (std::size_t i = 0; i < format.size(); ++i) {
    const char c = format[i];
    if (c != '%') {
      out += c;
      continue;
    }
    if (++i >= format.size()) BadFormat(format);
    if (format[i] == '%') {
      out += '%';
      continue;
    }
    int width = 0;
    while (i < format.size() && format[i] >= '0' && format[i] <= '9')
      width = width * 10 + (format[i++] - '0');
    int precision = -1;
    if (i < format.size() && format[i] == '.') {
      precision = 0;
      ++i;
      while (i < format.size() && format[i] >= '0' && format[i] <= '9') {
        precision = precision * 10 + (format[i++] - '0');
      }
    }
    if (i >= format.size() || next == args.end()) BadFormat(format);
    const FormatArg& arg = *next++;
    std::string piece;
    switch (format[i]) {
      case 'd':
        if (!std::holds_alternative<std::int64_t>(arg)) BadFormat(format);
        piece = FormatDecimal(std::get<std::int64_t>(arg), 0, precision < 0 ? 0 : precision);
        break;
      case 'x':
        if (!std::holds_alternative<std::int64_t>(arg)) BadFormat(format);
        piece = IntToHex(static_cast<std::uint32_t>(std::get<std::int64_t>(arg)), precision);
        break;
      case 's':
        if (!std::holds_alternative<std::string_view>(arg)) BadFormat(format);
        piece = std::string(std::get<std::string_view>(arg));
        break;
      case 'f':
        if (!std::holds_alternative<long double>(arg) || precision != 0) BadFormat(format);
        piece = FormatFloat0(std::get<long double>(arg));
        break;
      default:
        BadFormat(format);
    }
    out += PadLeft(std::move(piece), static_cast<std::size_t>(width), ' ');
  }
  return out;
}

}  // namespace picker
