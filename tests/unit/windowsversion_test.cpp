#include "about/core/windows/windowsversion.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <new>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace picker {
namespace {

// How a fake query answers.
enum class Answer { kFill, kFail, kThrow };

// Answers the queries from fixed records and counts what was asked. Like the real
// query, the plain form fills only the first six fields.
class FakeQueries : public WindowsQueries {
 public:
  OsVersionInfoEx record;
  Answer extended = Answer::kFill;
  Answer plain = Answer::kFill;
  std::optional<std::string> productType;  // nothing: the key or value cannot be read
  bool productTypeThrows = false;
  bool hotfix = false;
  bool hotfixThrows = false;

  std::vector<std::uint32_t> sizesAsked;
  int productTypeAsked = 0;
  int hotfixAsked = 0;

  bool QueryVersion(OsVersionInfoEx& info) override {
    sizesAsked.push_back(info.dwOSVersionInfoSize);
    const Answer answer = info.dwOSVersionInfoSize == kOsVersionInfoExSize ? extended : plain;
    if (answer == Answer::kThrow) throw std::bad_alloc();
    if (answer == Answer::kFail) {
      info.dwMajorVersion = 99;  // a failed query may leave rubbish behind
      return false;
    }
    const std::uint32_t size = info.dwOSVersionInfoSize;
    if (size == kOsVersionInfoExSize) {
      info = record;
    } else {
      info.dwMajorVersion = record.dwMajorVersion;
      info.dwMinorVersion = record.dwMinorVersion;
      info.dwBuildNumber = record.dwBuildNumber;
      info.dwPlatformId = record.dwPlatformId;
      info.szCSDVersion = record.szCSDVersion;
    }
    info.dwOSVersionInfoSize = size;
    return true;
  }

  std::optional<std::string> ProductType() override {
    ++productTypeAsked;
    if (productTypeThrows) throw std::bad_alloc();
    return productType;
  }

  bool HotfixQ246009Present() override {
    ++hotfixAsked;
    if (hotfixThrows) throw std::runtime_error("registry gone");
    return hotfix;
  }
};

OsVersionInfoEx Record(std::uint32_t platform, std::uint32_t major, std::uint32_t minor,
                       std::uint32_t build, std::string_view csd, std::uint8_t productType = 0,
                       std::uint16_t suite = 0) {
  OsVersionInfoEx r;
  r.dwPlatformId = platform;
  r.dwMajorVersion = major;
  r.dwMinorVersion = minor;
  r.dwBuildNumber = build;
  SetCsdVersion(r, csd);
  r.wProductType = productType;
  r.wSuiteMask = suite;
  return r;
}

OsVersionInfoEx Nt(std::uint32_t major, std::uint32_t minor, std::uint32_t build,
                   std::string_view csd, std::uint8_t productType = 0, std::uint16_t suite = 0) {
  return Record(kVerPlatformWin32Nt, major, minor, build, csd, productType, suite);
}

OsVersionInfoEx Win9x(std::uint32_t minor, std::string_view csd) {
  return Record(kVerPlatformWin32Windows, 4, minor, 0, csd);
}

// The extended query answers.
FakeQueries Extended(const OsVersionInfoEx& record, bool hotfix = false) {
  FakeQueries q;
  q.record = record;
  q.hotfix = hotfix;
  return q;
}

// Only the plain query answers; the registry knows the product type, or not.
FakeQueries PlainOnly(const OsVersionInfoEx& record, std::optional<std::string> productType,
                      bool hotfix = false) {
  FakeQueries q = Extended(record, hotfix);
  q.extended = Answer::kFail;
  q.productType = std::move(productType);
  return q;
}

FakeQueries NoAnswer() {
  FakeQueries q;
  q.extended = Answer::kFail;
  q.plain = Answer::kFail;
  return q;
}

struct TextCase {
  const char* name;
  FakeQueries queries;
  std::string expected;
};

TEST(DetailedOsVersionTest, ExtendedRecords) {
  const TextCase cases[] = {
      {"XpProfessional", Extended(Nt(5, 1, 2600, "Service Pack 2", 1, 0x0100)),
       "Microsoft Windows XP Professional Service Pack 2 (Build 2600)"},
      {"XpHome", Extended(Nt(5, 1, 2600, "Service Pack 2", 1, 0x0300)),
       "Microsoft Windows XP Home Edition Service Pack 2 (Build 2600)"},
      {"BuildLowWordOnly", Extended(Nt(5, 1, 68136, "Service Pack 2", 1, 0x0100)),
       "Microsoft Windows XP Professional Service Pack 2 (Build 2600)"},
      {"BuildHighWordAllOnes", Extended(Nt(5, 1, 0xFFFFFFFF, "", 1)),
       "Microsoft Windows XP Professional  (Build 65535)"},
      {"Server2003Web", Extended(Nt(5, 2, 3790, "", 3, 0x0400)),
       "Microsoft Windows .NET Server 2003 family, Web Edition  (Build 3790)"},
      {"Server2003WebMaskNotExact", Extended(Nt(5, 2, 3790, "", 3, 0x0410)),
       "Microsoft Windows .NET Server 2003 family, Standard Edition  (Build 3790)"},
      {"Server2003Datacenter", Extended(Nt(5, 2, 3790, "Service Pack 1", 3, 0x0082)),
       "Microsoft Windows .NET Server 2003 family, Datacenter Edition Service Pack 1 (Build "
       "3790)"},
      {"Server2003Enterprise", Extended(Nt(5, 2, 3790, "", 3, 0x0402)),
       "Microsoft Windows .NET Server 2003 family, Enterprise Edition  (Build 3790)"},
      {"Server2000Datacenter", Extended(Nt(5, 0, 2195, "Service Pack 4", 3, 0x0082)),
       "Microsoft Windows 2000 Datacenter Server Service Pack 4 (Build 2195)"},
      {"Server2000Advanced", Extended(Nt(5, 0, 2195, "Service Pack 4", 3, 0x0002)),
       "Microsoft Windows 2000 Advanced Server Service Pack 4 (Build 2195)"},
      {"Server2000Plain", Extended(Nt(5, 0, 2195, "Service Pack 4", 3, 0x0400)),
       "Microsoft Windows 2000 Server Service Pack 4 (Build 2195)"},
      {"DomainControllerNoEdition", Extended(Nt(5, 0, 2195, "Service Pack 4", 2, 0x0082)),
       "Microsoft Windows 2000 Service Pack 4 (Build 2195)"},
      {"UnknownProductTypeNoEdition", Extended(Nt(5, 0, 2195, "Service Pack 4", 7, 0x0082)),
       "Microsoft Windows 2000 Service Pack 4 (Build 2195)"},
      {"Workstation2000", Extended(Nt(5, 0, 2195, "Service Pack 4", 1)),
       "Microsoft Windows 2000 Professional Service Pack 4 (Build 2195)"},
      {"Nt4ServerEnterprise", Extended(Nt(4, 0, 1381, "Service Pack 5", 3, 0x0002)),
       "Microsoft Windows NT Server 4.0, Enterprise Edition Service Pack 5 (Build 1381)"},
      {"Nt4Server", Extended(Nt(4, 0, 1381, "Service Pack 5", 3)),
       "Microsoft Windows NT Server 4.0 Service Pack 5 (Build 1381)"},
      {"Nt3WorkstationPersonalBit", Extended(Nt(3, 51, 1057, "Service Pack 5", 1, 0x0200)),
       "Microsoft Windows NT Home Edition Service Pack 5 (Build 1057)"},
      {"Windows7", Extended(Nt(6, 1, 7601, "Service Pack 1", 1, 0x0100)),
       "Windows NT product family? Professional Service Pack 1 (Build 7601)"},
      {"Major5OtherMinor", Extended(Nt(5, 3, 1, "", 3)),
       "Windows NT product family? Server 4.0  (Build 1)"},
      {"Nt4Sp6WithHotfix", Extended(Nt(4, 0, 1381, "Service Pack 6", 1), true),
       "Microsoft Windows NT Workstation 4.0 Service Pack 6a (Build 1381)"},
      {"Nt4Sp6AnyCaseWithHotfix", Extended(Nt(4, 0, 1381, "sERVICE pACK 6", 1), true),
       "Microsoft Windows NT Workstation 4.0 Service Pack 6a (Build 1381)"},
      {"Nt4Sp6WithoutHotfix", Extended(Nt(4, 0, 1381, "Service Pack 6", 1), false),
       "Microsoft Windows NT Workstation 4.0 Service Pack 6 (Build 1381)"},
      {"Nt4Sp6KeepsItsCaseWithoutHotfix", Extended(Nt(4, 0, 1381, "SERVICE PACK 6", 1)),
       "Microsoft Windows NT Workstation 4.0 SERVICE PACK 6 (Build 1381)"},
      {"Nt4WholeTextCompared", Extended(Nt(4, 0, 1381, "Service Pack 6b", 1), true),
       "Microsoft Windows NT Workstation 4.0 Service Pack 6b (Build 1381)"},
      {"Sp6HotfixOnlyOnNt4", Extended(Nt(5, 0, 2195, "Service Pack 6", 1), true),
       "Microsoft Windows 2000 Professional Service Pack 6 (Build 2195)"},
  };
  for (auto c : cases) EXPECT_EQ(DetailedOsVersion(c.queries), c.expected) << c.name;
}

TEST(DetailedOsVersionTest, PlainRecordsAskTheRegistry) {
  const std::string nul(1, '\0');
  const TextCase cases[] = {
      {"WinNt", PlainOnly(Nt(4, 0, 1381, "Service Pack 5"), "WinNT" + nul),
       "Microsoft Windows NT Workstation 4.0 Service Pack 5 (Build 1381)"},
      {"ServerNt", PlainOnly(Nt(4, 0, 1381, "Service Pack 5"), "ServerNT" + nul),
       "Microsoft Windows NT Advanced Server 4.0 Service Pack 5 (Build 1381)"},
      {"LanmanNt", PlainOnly(Nt(4, 0, 1381, "Service Pack 5"), "LanmanNT" + nul),
       "Microsoft Windows NT Server 4.0 Service Pack 5 (Build 1381)"},
      {"LowerCaseWithoutNul", PlainOnly(Nt(4, 0, 1381, "Service Pack 5"), "winnt"),
       "Microsoft Windows NT Workstation 4.0 Service Pack 5 (Build 1381)"},
      {"OtherProductType", PlainOnly(Nt(4, 0, 1381, "Service Pack 5"), "Terminal" + nul),
       "Microsoft Windows NT 4.0 Service Pack 5 (Build 1381)"},
      {"TextEndsAtNul", PlainOnly(Nt(4, 0, 1381, ""), "WinNT" + nul + "junk"),
       "Microsoft Windows NT Workstation 4.0  (Build 1381)"},
      {"KeyMissing", PlainOnly(Nt(4, 0, 1381, "Service Pack 5"), std::nullopt),
       "Microsoft Windows NT "},
      {"KeyMissingXp", PlainOnly(Nt(5, 1, 2600, "Service Pack 2", 1), std::nullopt),
       "Microsoft Windows XP "},
      {"Nt4Sp6WithHotfix", PlainOnly(Nt(4, 0, 1381, "Service Pack 6"), "WinNT" + nul, true),
       "Microsoft Windows NT Workstation 4.0 Service Pack 6a (Build 1381)"},
      {"Windows2000", PlainOnly(Nt(5, 0, 2195, "Service Pack 4"), "WinNT" + nul),
       "Microsoft Windows 2000 Workstation 5.0 Service Pack 4 (Build 2195)"},
      {"VersionAsSigned32", PlainOnly(Nt(0xFFFFFFFF, 0x80000000, 1, "x"), "WinNT" + nul),
       "Windows NT product family? Workstation -1.-2147483648 x (Build 1)"},
      // The edition fields are not filled by the plain query: no edition from them.
      {"EditionFieldsIgnored", PlainOnly(Nt(5, 1, 2600, "", 1, 0x0200), "Other" + nul),
       "Microsoft Windows XP 5.1  (Build 2600)"},
  };
  for (auto c : cases) EXPECT_EQ(DetailedOsVersion(c.queries), c.expected) << c.name;
}

TEST(DetailedOsVersionTest, OtherPlatformsAndFailures) {
  const TextCase cases[] = {
      {"Win95OsrC", Extended(Win9x(0, " C")), "Microsoft Windows 95 OSR2 "},
      {"Win95OsrB", Extended(Win9x(0, " B")), "Microsoft Windows 95 OSR2 "},
      {"Win95A", Extended(Win9x(0, " A")), "Microsoft Windows 95 "},
      {"Win95LowerCaseC", Extended(Win9x(0, " c")), "Microsoft Windows 95 "},
      {"Win95FirstCharacterNotTested", Extended(Win9x(0, "C")), "Microsoft Windows 95 "},
      {"Win98Se", Extended(Win9x(10, " A")), "Microsoft Windows 98 SE "},
      {"Win98", Extended(Win9x(10, "")), "Microsoft Windows 98 "},
      {"Win98PlainQuery", PlainOnly(Win9x(10, " A"), std::nullopt), "Microsoft Windows 98 SE "},
      {"WinMe", Extended(Win9x(90, " A")), "Microsoft Windows Millennium Edition"},
      {"Win9xOtherVersion", Extended(Win9x(3, " C")), "Unknown"},
      {"Win9xMajor5", Extended(Record(kVerPlatformWin32Windows, 5, 0, 0, "")), "Unknown"},
      {"Win32s", Extended(Record(kVerPlatformWin32s, 3, 11, 0, "")), "Microsoft Win32s"},
      {"Platform3", Extended(Record(3, 10, 0, 0, "")), "Unknown"},
      {"BothQueriesFail", NoAnswer(), "Unknown"},
  };
  for (auto c : cases) EXPECT_EQ(DetailedOsVersion(c.queries), c.expected) << c.name;
}

TEST(DetailedOsVersionTest, AsksOnlyWhatThePathNeeds) {
  FakeQueries xp = Extended(Nt(5, 1, 2600, "Service Pack 2", 1));
  DetailedOsVersion(xp);
  EXPECT_EQ(xp.sizesAsked, (std::vector<std::uint32_t>{156}));
  EXPECT_EQ(xp.productTypeAsked, 0);
  EXPECT_EQ(xp.hotfixAsked, 0);

  FakeQueries nt4Sp6 = Extended(Nt(4, 0, 1381, "Service Pack 6", 1));
  DetailedOsVersion(nt4Sp6);
  EXPECT_EQ(nt4Sp6.productTypeAsked, 0);
  EXPECT_EQ(nt4Sp6.hotfixAsked, 1);

  FakeQueries plain = PlainOnly(Nt(4, 0, 1381, "Service Pack 5"), "WinNT");
  DetailedOsVersion(plain);
  EXPECT_EQ(plain.sizesAsked, (std::vector<std::uint32_t>{156, 148}));
  EXPECT_EQ(plain.productTypeAsked, 1);
  EXPECT_EQ(plain.hotfixAsked, 0);

  FakeQueries noKey = PlainOnly(Nt(4, 0, 1381, "Service Pack 6"), std::nullopt, true);
  DetailedOsVersion(noKey);
  EXPECT_EQ(noKey.hotfixAsked, 0);  // stopped before the service pack

  FakeQueries win98 = Extended(Win9x(10, " A"));
  DetailedOsVersion(win98);
  EXPECT_EQ(win98.productTypeAsked + win98.hotfixAsked, 0);
}

TEST(DetailedOsVersionTest, PlainQueryStartsFromACleanRecord) {
  // The failed extended query scribbles a major version of 99 into the record.
  FakeQueries q = PlainOnly(Nt(4, 0, 1381, "Service Pack 5"), "WinNT");
  const VersionRecord version = QueryVersionRecord(q);
  EXPECT_TRUE(version.filled);
  EXPECT_FALSE(version.extended);
  EXPECT_EQ(version.info.dwMajorVersion, 4u);
  EXPECT_EQ(version.info.dwOSVersionInfoSize, kOsVersionInfoSize);

  FakeQueries noAnswer = NoAnswer();
  EXPECT_FALSE(QueryVersionRecord(noAnswer).filled);
}

TEST(SimpleOsVersionTest, Texts) {
  OsVersionInfoEx noNul = Nt(6, 0, 1, "");
  noNul.szCSDVersion.fill('x');  // no NUL anywhere: the text ends with the array
  FakeQueries failed = NoAnswer();
  FakeQueries extendedFails = Extended(Nt(5, 1, 2600, "Service Pack 2"));
  extendedFails.extended = Answer::kFail;
  const TextCase cases[] = {
      {"Xp", Extended(Nt(5, 1, 2600, "Service Pack 2")),
       "Windows NT Version 5.1 (Build 2600 : Service Pack 2)"},
      {"Win98BuildNotMasked", Extended(Record(kVerPlatformWin32Windows, 4, 10, 67766446, " A")),
       "Windows 95 Version 4.10 (Build 67766446 :  A)"},
      {"Win32s", Extended(Record(kVerPlatformWin32s, 3, 11, 0, "")),
       "Windows 3.1 Version 3.11 (Build 0 : )"},
      {"UnknownPlatform", Extended(Record(5, 1, 2, 3, "z")), " Version 1.2 (Build 3 : z)"},
      {"BuildAsSigned32", Extended(Nt(5, 1, 0x80000000, "")),
       "Windows NT Version 5.1 (Build -2147483648 : )"},
      {"QueryFails", failed, "Windows 3.1 Version 0.0 (Build 0 : )"},
      {"OnlyPlainQueryUsed", extendedFails, "Windows NT Version 5.1 (Build 2600 : Service Pack 2)"},
      {"CsdWithoutNul", Extended(noNul),
       "Windows NT Version 6.0 (Build 1 : " + std::string(128, 'x') + ")"},
  };
  for (auto c : cases) {
    EXPECT_EQ(SimpleOsVersion(c.queries), c.expected) << c.name;
    EXPECT_EQ(c.queries.sizesAsked, (std::vector<std::uint32_t>{148})) << c.name;
  }
}

TEST(PlatformNameTest, Names) {
  EXPECT_EQ(PlatformName(0), "Windows 3.1");
  EXPECT_EQ(PlatformName(1), "Windows 95");
  EXPECT_EQ(PlatformName(2), "Windows NT");
  EXPECT_EQ(PlatformName(3), "");
  EXPECT_EQ(PlatformName(0xFFFFFFFF), "");
}

TEST(OsVersionTextTest, FallsBackOnAnyError) {
  FakeQueries detailed = Extended(Nt(5, 1, 2600, "Service Pack 2", 1));

  FakeQueries productTypeThrows = PlainOnly(Nt(4, 0, 1381, "Service Pack 5"), "WinNT");
  productTypeThrows.productTypeThrows = true;

  FakeQueries hotfixThrows = Extended(Nt(4, 0, 1381, "Service Pack 6", 1));
  hotfixThrows.hotfixThrows = true;

  FakeQueries extendedThrows = Extended(Nt(5, 1, 2600, "Service Pack 2", 1));
  extendedThrows.extended = Answer::kThrow;

  FakeQueries everythingThrows = NoAnswer();
  everythingThrows.extended = Answer::kThrow;
  everythingThrows.plain = Answer::kThrow;

  // The extended query fails quietly, the plain one throws: both texts fail.
  FakeQueries plainThrows = NoAnswer();
  plainThrows.plain = Answer::kThrow;

  const TextCase cases[] = {
      {"Detailed", detailed, "Microsoft Windows XP Professional Service Pack 2 (Build 2600)"},
      {"ProductTypeThrows", productTypeThrows,
       "Windows NT Version 4.0 (Build 1381 : Service Pack 5)"},
      {"HotfixThrows", hotfixThrows, "Windows NT Version 4.0 (Build 1381 : Service Pack 6)"},
      {"ExtendedQueryThrows", extendedThrows,
       "Windows NT Version 5.1 (Build 2600 : Service Pack 2)"},
      {"EverythingThrows", everythingThrows, "Microsoft Windows"},
      {"PlainQueryThrows", plainThrows, "Microsoft Windows"},
      {"BothQueriesFailQuietly", NoAnswer(), "Unknown"},
  };
  for (auto c : cases) EXPECT_EQ(OsVersionText(c.queries), c.expected) << c.name;
}

TEST(OsVersionTextTest, CatchesErrorsOfAnyType) {
  class ThrowsInt : public FakeQueries {
    bool QueryVersion(OsVersionInfoEx&) override { throw 42; }
  } q;
  EXPECT_EQ(OsVersionText(q), "Microsoft Windows");
}

TEST(CsdVersionTest, StoresAtMost127Characters) {
  OsVersionInfoEx info;
  SetCsdVersion(info, std::string(200, 'y'));
  EXPECT_EQ(CsdVersionText(info), std::string(127, 'y'));
  SetCsdVersion(info, "Service Pack 3");
  EXPECT_EQ(CsdVersionText(info), "Service Pack 3");
  EXPECT_EQ(info.szCSDVersion[20], '\0');  // the longer text before left nothing behind
}

}  // namespace
}  // namespace picker
