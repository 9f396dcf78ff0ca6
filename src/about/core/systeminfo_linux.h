// Linux's answers for the system texts: the distribution from os-release, the kernel
// from uname, memory from /proc/meminfo and sysinfo, separators from LC_NUMERIC. The
// pieces are exposed so that tests can hand in files and texts of their own.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "about/core/memorytext.h"
#include "about/core/systeminfo.h"

namespace picker {

// The assignments of an os-release file (os-release(5)): KEY=value lines with shell-style
// single or double quotes and backslash escapes; comments, blank and malformed lines are
// skipped. A later assignment of a key wins.
std::map<std::string, std::string> ParseOsRelease(std::string_view text);

// The distribution's name from the first of `paths` that can be opened (os-release(5):
// /etc/os-release, else /usr/lib/os-release): PRETTY_NAME, else NAME, control characters
// turned into blanks. Empty when no file can be opened or the file names none.
std::string DistributionName(const std::vector<std::string>& paths);

// The kernel as uname(2) reports it.
struct KernelInfo {
  std::string sysname;
  std::string release;
  std::string machine;
};
KernelInfo CurrentKernel();

// "<distribution> (<sysname> <release> <machine>)", the kernel alone when the
// distribution is unknown, "Linux" when nothing is known.
std::string LinuxOsVersionText(const std::string& distribution, const KernelInfo& kernel);

// Total and available memory from /proc/meminfo text (MemTotal, MemAvailable, in kB);
// a figure the text lacks is taken from `fallback`.
MemoryStatus ParseMeminfo(std::string_view text, const MemoryStatus& fallback);
// sysinfo(2): total and free RAM times its unit; zeros when it fails.
MemoryStatus SysinfoMemoryStatus();

// The LC_NUMERIC locale named by the environment: LC_ALL, else LC_NUMERIC, else LANG,
// else "C" (the first that is set and not empty).
std::string NumericLocaleName();
// The separators of a named locale, read without touching the process's locale; nothing
// when the locale is not installed. The C and POSIX locales, which group nothing, give
// "," and ".".
std::optional<NumberSeparators> NumberSeparatorsOf(const std::string& localeName);

// Where LinuxSystemInfo looks; the defaults are the real system's.
struct LinuxSources {
  std::vector<std::string> osReleasePaths = {"/etc/os-release", "/usr/lib/os-release"};
  std::string meminfoPath = "/proc/meminfo";
  std::optional<std::string> numericLocale;  // nothing: the environment's
};

class LinuxSystemInfo : public SystemInfo {
 public:
  explicit LinuxSystemInfo(LinuxSources sources = {});
  std::string OsVersionText() override;
  std::string PhysicalMemoryText() override;

 private:
  LinuxSources sources_;
};

}  // namespace picker
