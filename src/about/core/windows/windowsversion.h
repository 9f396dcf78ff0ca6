// The operating system's name as a Windows system describes itself, decoded from the
// version record and two registry answers that come through WindowsQueries. Pure and
// tested, but linked by no program: the Linux program names its system through
// systeminfo_linux.h; a Windows build's SystemInfo would feed this from GetVersionExA.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace picker {

// The fields of OSVERSIONINFOEXA, in their order and widths.
struct OsVersionInfoEx {
  std::uint32_t dwOSVersionInfoSize = 0;
  std::uint32_t dwMajorVersion = 0;
  std::uint32_t dwMinorVersion = 0;
  std::uint32_t dwBuildNumber = 0;
  std::uint32_t dwPlatformId = 0;
  std::array<char, 128> szCSDVersion{};  // text up to the first NUL, if any
  std::uint16_t wServicePackMajor = 0;
  std::uint16_t wServicePackMinor = 0;
  std::uint16_t wSuiteMask = 0;
  std::uint8_t wProductType = 0;
  std::uint8_t wReserved = 0;
};

// Sizes handed to the version query: the extended record and the plain OSVERSIONINFOA.
inline constexpr std::uint32_t kOsVersionInfoExSize = 156;
inline constexpr std::uint32_t kOsVersionInfoSize = 148;

// VER_* values of Windows, named apart from windows.h's macros of the same meaning.
inline constexpr std::uint32_t kVerPlatformWin32s = 0;
inline constexpr std::uint32_t kVerPlatformWin32Windows = 1;
inline constexpr std::uint32_t kVerPlatformWin32Nt = 2;

inline constexpr std::uint16_t kVerSuiteEnterprise = 0x0002;
inline constexpr std::uint16_t kVerSuiteDatacenter = 0x0080;
inline constexpr std::uint16_t kVerSuitePersonal = 0x0200;
inline constexpr std::uint16_t kVerSuiteBlade = 0x0400;

inline constexpr std::uint8_t kVerNtWorkstation = 1;
inline constexpr std::uint8_t kVerNtDomainController = 2;
inline constexpr std::uint8_t kVerNtServer = 3;

// The szCSDVersion text: up to its first NUL, never past the array.
std::string CsdVersionText(const OsVersionInfoEx& info);
// Stores `text` as szCSDVersion, cut to 127 characters and NUL-terminated.
void SetCsdVersion(OsVersionInfoEx& info, std::string_view text);

// The version record as the two queries left it.
struct VersionRecord {
  OsVersionInfoEx info;
  bool extended = false;  // the extended query filled `info`
  bool filled = false;    // one of the two queries succeeded
};

// What the system answers: GetVersionExA and the two registry questions on Windows,
// fakes in tests. Any call may throw; the texts below say who catches what.
class WindowsQueries {
 public:
  virtual ~WindowsQueries() = default;
  // GetVersionExA: fills `info` as its dwOSVersionInfoSize asks (156 or 148); false when
  // the system does not answer that form.
  virtual bool QueryVersion(OsVersionInfoEx& info) = 0;
  // The stored bytes (255 at most, usually ending in NUL) of the value "ProductType" of
  // HKLM\SYSTEM\CurrentControlSet\Control\ProductOptions; nothing when the key cannot be
  // opened or the value cannot be read.
  virtual std::optional<std::string> ProductType() = 0;
  // Whether HKLM\SOFTWARE\Microsoft\Windows NT\CurrentVersion\Hotfix\Q246009 can be opened.
  virtual bool HotfixQ246009Present() = 0;
};

// The extended query first, the plain one into a fresh record when that fails.
VersionRecord QueryVersionRecord(WindowsQueries& queries);

// The detailed text of a record, e.g. "Microsoft Windows XP Professional Service Pack 2
// (Build 2600)"; "Unknown" when the record was not filled. The registry is asked only on
// the paths that need it. Throws only what `registry` or the heap throws.
std::string DetailedOsVersion(const VersionRecord& version, WindowsQueries& registry);
// Queries the record, then the text above.
std::string DetailedOsVersion(WindowsQueries& queries);

// "Windows NT Version 5.1 (Build 2600 : Service Pack 2)". The query's result is not
// tested: a failed query reads as a zero record.
std::string SimpleOsVersion(WindowsQueries& queries);

// "Windows 3.1", "Windows 95", "Windows NT" for platforms 0, 1, 2; empty otherwise.
std::string PlatformName(std::uint32_t platformId);

// The detailed text; when that throws anything, the simple text; when that throws too,
// "Microsoft Windows".
std::string OsVersionText(WindowsQueries& queries);

}  // namespace picker
