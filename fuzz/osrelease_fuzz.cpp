// Hands arbitrary bytes to the os-release reader, both as text and as the file the About
// window's system text reads: no crash, hang or leak, and the name it gives fits a
// one-line label.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "about/core/systeminfo_linux.h"
#include "scratch_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const picker::fuzzing::ScratchFile scratch("picker-osrelease-fuzz");
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  for (const auto& [key, value] : picker::ParseOsRelease(text)) {
    // A key is what stands before "=" on one line.
    if (key.empty() || key.find_first_of("=\n") != std::string::npos) std::abort();
  }
  scratch.Write(data, size);
  const std::string name = picker::DistributionName({scratch.path()});
  for (const char c : name) {
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) std::abort();
  }
  if (!name.empty() && (name.front() == ' ' || name.back() == ' ')) std::abort();
  picker::LinuxSystemInfo info({.osReleasePaths = {scratch.path()}, .meminfoPath = "/nonexistent"});
  if (info.OsVersionText().empty()) std::abort();
  return 0;
}
