/*
 * Turns a Windows version record into readable text, in a detailed and a simple form. The record
 * is queried first in its extended form, then in the plain one, and which of them succeeded
 * decides whether the edition comes from the record or from the registry. The platform picks the
 * branch, and the NT branch appends product, edition, service pack and build in that order.
 * OsVersionText ties it together and steps down to a plainer text whenever a query throws. Nothing
 * is kept between calls.
 */
#include "about/core/windows/windowsversion.h"

#include <algorithm>
#include <cstring>

#include "base/format.h"

namespace picker {

namespace {

// "%d" of a record field: the 32 bits read as a signed number.
std::int64_t Signed32(std::uint32_t value) {
  // A field of 0xFFFFFFFF therefore prints as -1.
  return static_cast<std::int32_t>(value);
}

char AsciiUpper(char c) {
  return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  // The sizes are compared first because std::equal reads as many characters of b as a has.
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return AsciiUpper(x) == AsciiUpper(y);
         });
}

// The 95/98 family: no build number and no service pack.
std::string Windows9xText(const OsVersionInfoEx& v) {
  // The release letter is the second character of the text: " C" on version 4.0 gives "Microsoft
  // Windows 95 OSR2 ". The array is zero by default, so a record without text matches no letter.
  const char release = v.szCSDVersion[1];
  if (v.dwMajorVersion == 4 && v.dwMinorVersion == 0) {
    std::string r = "Microsoft Windows 95 ";
    if (release == 'C' || release == 'B') r += "OSR2 ";
    return r;
  }
  if (v.dwMajorVersion == 4 && v.dwMinorVersion == 10) {
    std::string r = "Microsoft Windows 98 ";
    if (release == 'A') r += "SE ";
    return r;
  }
  if (v.dwMajorVersion == 4 && v.dwMinorVersion == 90)
    return "Microsoft Windows Millennium Edition";
  return "Unknown";
}

std::string NtProductName(const OsVersionInfoEx& v) {
  const std::uint32_t major = v.dwMajorVersion, minor = v.dwMinorVersion;
  if (major == 5 && minor == 2) return "Microsoft Windows .NET Server 2003 family, ";
  if (major == 5 && minor == 1) return "Microsoft Windows XP ";
  if (major == 5 && minor == 0) return "Microsoft Windows 2000 ";
  // Reached only after the 5.x cases. Versions such as 5.3 or 6.0 pass this test too and get the
  // general text below.
  if (major <= 4) return "Microsoft Windows NT ";
  return "Windows NT product family? ";
}

// The edition from the extended record's product type and suite bits.
std::string NtEdition(const OsVersionInfoEx& v) {
  const std::uint32_t major = v.dwMajorVersion, minor = v.dwMinorVersion;
  const std::uint16_t suite = v.wSuiteMask;
  if (v.wProductType == kVerNtWorkstation) {
    if (major == 4) return "Workstation 4.0 ";
    if (suite & kVerSuitePersonal) return "Home Edition ";
    return "Professional ";
  }
  if (v.wProductType == kVerNtServer) {
    if (major == 5 && minor == 2) {
      // Datacenter is tested before Enterprise, so a mask with both bits, 0x0082, reads as
      // Datacenter.
      if (suite & kVerSuiteDatacenter) return "Datacenter Edition ";
      if (suite & kVerSuiteEnterprise) return "Enterprise Edition ";
      if (suite == kVerSuiteBlade) return "Web Edition ";  // the whole mask, not one bit
      return "Standard Edition ";
    }
    if (major == 5 && minor == 0) {
      if (suite & kVerSuiteDatacenter) return "Datacenter Server ";
      if (suite & kVerSuiteEnterprise) return "Advanced Server ";
      return "Server ";
    }
    if (suite & kVerSuiteEnterprise) return "Server 4.0, Enterprise Edition ";
    return "Server 4.0 ";
  }
  return "";
}

// The edition from the registry's product type text, matched without regard to case.
std::string RegistryEdition(std::string_view productType) {
  // The registry's bytes usually include the closing NUL, which would count in the comparisons
  // below. Cutting there makes "WinNT" plus NUL equal to "WINNT"; without a NUL the whole text
  // stays.
  std::string upper(productType.substr(0, productType.find('\0')));
  std::transform(upper.begin(), upper.end(), upper.begin(), AsciiUpper);
  if (upper == "WINNT") return "Workstation ";
  if (upper == "LANMANNT") return "Server ";
  if (upper == "SERVERNT") return "Advanced Server ";
  return "";
}

}  // namespace

std::string CsdVersionText(const OsVersionInfoEx& info) {
  const auto& csd = info.szCSDVersion;
  // A record without any NUL ends at the array's end, never beyond.
  return std::string(csd.data(), std::find(csd.begin(), csd.end(), '\0') - csd.begin());
}

void SetCsdVersion(OsVersionInfoEx& info, std::string_view text) {
  info.szCSDVersion.fill('\0');
  // One place is kept back, so the zero from fill still ends the text: of 200 characters, 127 are
  // stored.
  const std::size_t length = std::min(text.size(), info.szCSDVersion.size() - 1);
  std::memcpy(info.szCSDVersion.data(), text.data(), length);
}

VersionRecord QueryVersionRecord(WindowsQueries& queries) {
  VersionRecord version;
  // The size tells the query which form to fill, so it has to be set before each call.
  version.info.dwOSVersionInfoSize = kOsVersionInfoExSize;
  version.extended = queries.QueryVersion(version.info);
  version.filled = version.extended;
  if (!version.extended) {
    // A failed query may have left anything behind: ask again with a clean record.
    version.info = OsVersionInfoEx{};
    version.info.dwOSVersionInfoSize = kOsVersionInfoSize;
    version.filled = queries.QueryVersion(version.info);
  }
  return version;
}

std::string DetailedOsVersion(const VersionRecord& version, WindowsQueries& registry) {
  if (!version.filled) return "Unknown";
  const OsVersionInfoEx& v = version.info;
  // Only the NT platform goes on past the switch; the others return their text at once.
  switch (v.dwPlatformId) {
    case kVerPlatformWin32s:
      return "Microsoft Win32s";
    case kVerPlatformWin32Windows:
      return Windows9xText(v);
    case kVerPlatformWin32Nt:
      break;
    default:
      return "Unknown";
  }

  std::string r = NtProductName(v);
  // An extended record names the edition itself, and the registry's product type is not asked for.
  if (version.extended) {
    r += NtEdition(v);
  } else {
    const std::optional<std::string> productType = registry.ProductType();
    if (!productType) return r;  // the product name alone
    r += RegistryEdition(*productType);
    // The registry editions carry no version number, so it is added here: NT 4.0 with "WINNT"
    // gives "Microsoft Windows NT Workstation 4.0 ".
    r += Format("%d.%d ", {Signed32(v.dwMajorVersion), Signed32(v.dwMinorVersion)});
  }

  const std::int64_t build = v.dwBuildNumber & 0xFFFF;  // the high word holds the version
  const std::string csd = CsdVersionText(v);
  // The order of the tests keeps the registry out of it unless the record is version 4 with
  // exactly this service pack. The hotfix then changes the text to 6a, which the record itself
  // does not tell.
  if (v.dwMajorVersion == 4 && EqualsIgnoringCase(csd, "Service Pack 6") &&
      registry.HotfixQ246009Present()) {
    r += Format("Service Pack 6a (Build %d)", {build});
  } else {
    r += Format("%s (Build %d)", {csd, build});
  }
  return r;
}

std::string DetailedOsVersion(WindowsQueries& queries) {
  return DetailedOsVersion(QueryVersionRecord(queries), queries);
}

std::string SimpleOsVersion(WindowsQueries& queries) {
  OsVersionInfoEx v;
  v.dwOSVersionInfoSize = kOsVersionInfoSize;
  // The zero record has platform 0, so a failed query gives "Windows 3.1 Version 0.0 (Build 0 :
  // )".
  if (!queries.QueryVersion(v)) v = OsVersionInfoEx{};  // reads as a zero record
  const std::string platform = PlatformName(v.dwPlatformId);
  const std::string csd = CsdVersionText(v);
  return Format("%s Version %d.%d (Build %d : %s)",
                {platform, Signed32(v.dwMajorVersion), Signed32(v.dwMinorVersion),
                 Signed32(v.dwBuildNumber), csd});
}

std::string PlatformName(std::uint32_t platformId) {
  switch (platformId) {
    case kVerPlatformWin32s:
      return "Windows 3.1";
    case kVerPlatformWin32Windows:
      return "Windows 95";
    case kVerPlatformWin32Nt:
      return "Windows NT";
    default:
      return "";
  }
}

std::string OsVersionText(WindowsQueries& queries) {
  try {
    return DetailedOsVersion(queries);
  } catch (...) {
  }
  // The simple text sends its own plain query and never asks the registry, so it can still succeed
  // when a registry call threw above.
  try {
    return SimpleOsVersion(queries);
  } catch (...) {
  }
  return "Microsoft Windows";
}

}  // namespace picker
