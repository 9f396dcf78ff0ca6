// The About window's memory text, built from byte counts and the locale's separators
// handed in.
#pragma once

#include <cstdint>
#include <string>

namespace picker {

// Physical memory in bytes, 64-bit: more than 4 GiB must fit.
struct MemoryStatus {
  std::uint64_t totalPhys = 0;
  std::uint64_t availPhys = 0;
};

// The locale's separators for "#,##0.00".
struct NumberSeparators {
  std::string thousands = ",";
  std::string decimal = ".";
};

// Bytes as whole kilobytes (an exact half to the even neighbour) with the pattern
// "#,##0.00KB": 1049088 gives "1,024.00KB".
std::string FormatKilobytes(std::int64_t bytes, const NumberSeparators& separators);

// "free physical memory:<available>/<total>", each as FormatKilobytes.
std::string PhysicalMemoryText(const MemoryStatus& memory, const NumberSeparators& separators);

}  // namespace picker
