// The two system texts the About window shows, from whatever system the program was
// built for. Each call asks the system afresh; nothing is cached.
#pragma once

#include <memory>
#include <string>

namespace picker {

class SystemInfo {
 public:
  virtual ~SystemInfo() = default;
  // The operating system's name and version; never fails.
  virtual std::string OsVersionText() = 0;
  // "free physical memory:<available>/<total>" in the user's number format.
  virtual std::string PhysicalMemoryText() = 0;
};

// The implementation for the system this build is for.
std::unique_ptr<SystemInfo> MakeSystemInfo();

}  // namespace picker
