// Hands arbitrary bytes to the /proc/meminfo reader, both as text and as the file the
// About window's memory text reads: no crash, hang or leak, a figure the text lacks comes
// from the fallback, and the text keeps its fixed start.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "about/core/systeminfo_linux.h"
#include "scratch_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const picker::fuzzing::ScratchFile scratch("picker-meminfo-fuzz");
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const picker::MemoryStatus fallback{123456789, 4242};
  const picker::MemoryStatus read = picker::ParseMeminfo(text, fallback);
  if (text.find("MemTotal") == std::string_view::npos && read.totalPhys != fallback.totalPhys) {
    std::abort();
  }
  if (text.find("MemAvailable") == std::string_view::npos && read.availPhys != fallback.availPhys) {
    std::abort();
  }
  scratch.Write(data, size);
  picker::LinuxSystemInfo info(
      {.osReleasePaths = {}, .meminfoPath = scratch.path(), .numericLocale = "C"});
  if (info.PhysicalMemoryText().rfind("free physical memory:", 0) != 0) std::abort();
  return 0;
}
