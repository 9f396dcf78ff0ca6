#include "about/core/memorytext.h"

#include "base/format.h"

namespace picker {

namespace {

// Whole kilobytes of a magnitude in bytes, an exact half going to the even neighbour.
// Integer arithmetic: exact for every count, where a double would round above 2^53.
std::string FormatKilobytesOf(bool negative, std::uint64_t bytes,
                              const NumberSeparators& separators) {
  std::uint64_t kilobytes = bytes / 1024;
  const std::uint64_t rest = bytes % 1024;
  if (rest > 512 || (rest == 512 && kilobytes % 2 == 1)) ++kilobytes;

  const std::string digits = std::to_string(kilobytes);
  std::string text = negative && kilobytes != 0 ? "-" : "";
  for (std::size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0) text += separators.thousands;
    text += digits[i];
  }
  return text + separators.decimal + "00KB";
}

}  // namespace

std::string FormatKilobytes(std::int64_t bytes, const NumberSeparators& separators) {
  const bool negative = bytes < 0;
  // The magnitude as unsigned, so that the smallest value has one too.
  const std::uint64_t magnitude =
      negative ? 0 - static_cast<std::uint64_t>(bytes) : static_cast<std::uint64_t>(bytes);
  return FormatKilobytesOf(negative, magnitude, separators);
}

std::string PhysicalMemoryText(const MemoryStatus& memory, const NumberSeparators& separators) {
  // Unsigned all the way: a count above 2^63 bytes must not turn negative.
  const std::string avail = FormatKilobytesOf(false, memory.availPhys, separators);
  const std::string total = FormatKilobytesOf(false, memory.totalPhys, separators);
  return Format("free physical memory:%s/%s", {avail, total});
}

}  // namespace picker
