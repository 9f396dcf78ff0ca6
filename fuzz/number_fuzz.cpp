// Hands arbitrary text to the lenient and strict number readers: they never crash, agree
// with each other and with an independent reading, and every number they read prints
// and reads back unchanged.
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "base/errors.h"
#include "base/format.h"
#include "base/parse.h"

namespace {

void Check(bool ok) {
  if (!ok) std::abort();
}

bool IsHexDigit(char c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// The accepted forms read with std::from_chars: blanks, then "$", "x", "X", "0x" or
// "0X" and hexadecimal digits, or an optional sign and decimal digits; nothing after.
std::optional<std::int32_t> Reference(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  int base = 10;
  bool negative = false;
  if (!text.empty() && (text[0] == '$' || text[0] == 'x' || text[0] == 'X')) {
    base = 16;
    text.remove_prefix(1);
  } else if (text.size() >= 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
    base = 16;
    text.remove_prefix(2);
  } else if (!text.empty() && (text[0] == '+' || text[0] == '-')) {
    negative = text[0] == '-';
    text.remove_prefix(1);
  }
  // from_chars takes a sign of its own; only digits may follow the prefix here.
  if (text.empty() || !(base == 16 ? IsHexDigit(text[0]) : (text[0] >= '0' && text[0] <= '9'))) {
    return std::nullopt;
  }
  std::uint64_t magnitude = 0;
  const auto [end, error] =
      std::from_chars(text.data(), text.data() + text.size(), magnitude, base);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  if (magnitude > (negative ? 2147483648u : 2147483647u)) return std::nullopt;
  return static_cast<std::int32_t>(negative ? -static_cast<std::int64_t>(magnitude)
                                            : static_cast<std::int64_t>(magnitude));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace picker;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const std::optional<std::int32_t> value = TryStrToInt(text);
  Check(value == Reference(text));

  // The lenient reader: the number, else the fallback (two fallbacks tell them apart).
  Check(StrToIntDef(text, 0) == value.value_or(0));
  Check(StrToIntDef(text, -1) == value.value_or(-1));

  // The strict reader: the same number, else EConvertError naming the text.
  try {
    const std::int32_t strict = StrToInt(text);
    Check(value.has_value() && strict == *value);
  } catch (const EConvertError& error) {
    Check(!value.has_value());
    const std::string message = "'" + std::string(text) + "' is not a valid integer value";
    Check(error.what() == std::string_view(message.c_str()));  // what() ends at a NUL
  }

  // Leading blanks never change the reading.
  Check(TryStrToInt("  " + std::string(text)) == value);

  if (value) {
    const std::string decimal = IntToStr(*value);
    Check(TryStrToInt(decimal) == value);
    Check(Format("%d", {std::int64_t{*value}}) == decimal);
    if (*value >= 0)
      Check(TryStrToInt("$" + IntToHex(static_cast<std::uint32_t>(*value), 8)) == value);
  }
  return 0;
}
