#include "about/core/systeminfo_linux.h"

#include <gtest/gtest.h>
#include <locale.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <string>

namespace picker {
namespace {

namespace fs = std::filesystem;

// A fresh folder for the test's own files, removed afterwards.
class TempDir {
 public:
  TempDir() {
    std::string pattern = (fs::temp_directory_path() / "picker-sysinfo-XXXXXX").string();
    path_ = mkdtemp(pattern.data());
  }
  ~TempDir() { fs::remove_all(path_); }
  std::string Write(const std::string& name, const std::string& text) const {
    const fs::path file = path_ / name;
    std::ofstream(file, std::ios::binary) << text;
    return file.string();
  }
  std::string Path(const std::string& name) const { return (path_ / name).string(); }

 private:
  fs::path path_;
};

// Sets an environment variable (or unsets it, for nothing) and restores it afterwards.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, std::optional<std::string> value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    Set(value);
  }
  ~ScopedEnv() { Set(old_); }

 private:
  void Set(const std::optional<std::string>& value) {
    if (value) {
      setenv(name_, value->c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }
  const char* name_;
  std::optional<std::string> old_;
};

const char* const kGerman = "de_DE.UTF-8";

TEST(ParseOsReleaseTest, ShellQuotingAndEscapes) {
  using Values = std::map<std::string, std::string>;
  const struct {
    const char* name;
    const char* text;
    Values expected;
  } cases[] = {
      {"DoubleQuoted",
       "PRETTY_NAME=\"Debian GNU/Linux 12 (bookworm)\"\n",
       {{"PRETTY_NAME", "Debian GNU/Linux 12 (bookworm)"}}},
      {"SingleQuoted", "NAME='Fedora Linux'\n", {{"NAME", "Fedora Linux"}}},
      {"Unquoted", "ID=debian\nVERSION_ID=12", {{"ID", "debian"}, {"VERSION_ID", "12"}}},
      {"EscapesInDoubleQuotes",
       R"(NAME="a \"b\" \\ \$HOME \`x\`")",
       {{"NAME", R"(a "b" \ $HOME `x`)"}}},
      {"OtherBackslashKeptInDoubleQuotes", R"(NAME="C:\temp\n")", {{"NAME", R"(C:\temp\n)"}}},
      {"NoEscapesInSingleQuotes", R"(NAME='a\"b')", {{"NAME", R"(a\"b)"}}},
      {"UnquotedBackslash", R"(NAME=My\ OS\!)", {{"NAME", "My OS!"}}},
      {"JoinedQuotes", R"(NAME='a b'"c d"e)", {{"NAME", "a bc de"}}},
      {"UnquotedBlankEndsValue",
       "ID=debian # the id\nNAME=\"x\" ",
       {{"ID", "debian"}, {"NAME", "x"}}},
      {"EqualsInValue", "HOME_URL=\"https://x.org/?a=b\"", {{"HOME_URL", "https://x.org/?a=b"}}},
      {"EmptyValues", "NAME=\nPRETTY_NAME=\"\"", {{"NAME", ""}, {"PRETTY_NAME", ""}}},
      {"UnterminatedQuote", "NAME=\"Broken OS\nID=x", {{"NAME", "Broken OS"}, {"ID", "x"}}},
      {"CommentsBlanksAndCrLf",
       "# NAME=commented\r\n\r\n  \t\r\n  NAME=\"Indented\"\r\n",
       {{"NAME", "Indented"}}},
      {"MalformedLinesSkipped",
       "just text\n1X=bad\nA-B=bad\n=bad\nexport NAME=bad\nOK=1",
       {{"OK", "1"}}},
      {"LaterAssignmentWins", "NAME=first\nNAME=second", {{"NAME", "second"}}},
      {"Utf8Kept", "NAME=\"Débian ✓\"", {{"NAME", "Débian ✓"}}},
      {"Empty", "", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(ParseOsRelease(c.text), c.expected) << c.name;
}

TEST(DistributionNameTest, FromFiles) {
  const struct {
    const char* name;
    const char* text;
    const char* expected;
  } cases[] = {
      {"PrettyNameQuoted",
       "NAME=\"Debian GNU/Linux\"\nPRETTY_NAME=\"Debian GNU/Linux 12 (bookworm)\"",
       "Debian GNU/Linux 12 (bookworm)"},
      {"PrettyNameUnquoted", "PRETTY_NAME=Alpine", "Alpine"},
      {"NameWhenNoPrettyName", "NAME=\"Arch Linux\"\nID=arch", "Arch Linux"},
      {"NameWhenPrettyNameBlank", "PRETTY_NAME=\"  \"\nNAME=Gentoo", "Gentoo"},
      {"NeitherName", "ID=custom\nVERSION_ID=1", ""},
      {"ControlCharactersBecomeBlanks", "PRETTY_NAME=\"Evil\x1b[31m OS\tx\"", "Evil [31m OS x"},
      {"SurroundingBlanksTrimmed", "PRETTY_NAME=\"  Spaced OS  \"", "Spaced OS"},
  };
  TempDir dir;
  for (const auto& c : cases) {
    const std::string path = dir.Write("os-release", c.text);
    EXPECT_EQ(DistributionName({path}), c.expected) << c.name;
  }
}

TEST(DistributionNameTest, FirstFileThatExists) {
  TempDir dir;
  const std::string etc = dir.Write("etc-os-release", "PRETTY_NAME=\"From etc\"");
  const std::string lib = dir.Write("lib-os-release", "PRETTY_NAME=\"From usr/lib\"");
  const std::string missing = dir.Path("missing");
  const std::string etcWithoutNames = dir.Write("bare", "ID=x");

  EXPECT_EQ(DistributionName({etc, lib}), "From etc");
  EXPECT_EQ(DistributionName({missing, lib}), "From usr/lib");
  EXPECT_EQ(DistributionName({missing, dir.Path("also-missing")}), "");
  EXPECT_EQ(DistributionName({}), "");
  // An os-release that exists but names nothing is the answer; the second is not read.
  EXPECT_EQ(DistributionName({etcWithoutNames, lib}), "");
}

TEST(LinuxOsVersionTextTest, Composition) {
  const KernelInfo kernel{"Linux", "6.1.0-28-amd64", "x86_64"};
  const struct {
    const char* name;
    std::string distribution;
    KernelInfo kernel;
    const char* expected;
  } cases[] = {
      {"Both", "Debian GNU/Linux 12 (bookworm)", kernel,
       "Debian GNU/Linux 12 (bookworm) (Linux 6.1.0-28-amd64 x86_64)"},
      {"NoDistribution", "", kernel, "Linux 6.1.0-28-amd64 x86_64"},
      {"NoKernel", "Alpine", {}, "Alpine"},
      {"PartOfKernel", "Alpine", {"Linux", "", "aarch64"}, "Alpine (Linux aarch64)"},
      {"Nothing", "", {}, "Linux"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(LinuxOsVersionText(c.distribution, c.kernel), c.expected) << c.name;
  }
}

TEST(LinuxSystemInfoTest, OsVersionTextFromInjectedFiles) {
  TempDir dir;
  const KernelInfo k = CurrentKernel();
  const std::string kernelText = k.sysname + " " + k.release + " " + k.machine;

  LinuxSources sources;
  sources.osReleasePaths = {dir.Write("os-release", "NAME=\"Test OS\"\nPRETTY_NAME='Test OS 1'")};
  EXPECT_EQ(LinuxSystemInfo(sources).OsVersionText(), "Test OS 1 (" + kernelText + ")");

  sources.osReleasePaths = {dir.Path("missing"), dir.Path("missing-too")};
  EXPECT_EQ(LinuxSystemInfo(sources).OsVersionText(), kernelText);
}

TEST(ParseMeminfoTest, TotalAndAvailable) {
  const MemoryStatus fallback{111, 22};
  const struct {
    const char* name;
    const char* text;
    MemoryStatus expected;
  } cases[] = {
      {"Typical",
       "MemTotal:       24683548 kB\nMemFree:        24250152 kB\n"
       "MemAvailable:   24358304 kB\nBuffers:           12 kB\n",
       {25275953152, 24942903296}},
      {"MemFreeIsNotAvailable", "MemTotal: 1000 kB\nMemFree: 10 kB\n", {1024000, 22}},
      {"NoFigures", "Buffers: 5 kB\n", fallback},
      {"Empty", "", fallback},
      {"Malformed", "MemTotal: lots kB\nMemAvailable: 12 MB\n", fallback},
      {"BareCount", "MemTotal: 4096\nMemAvailable: 0", {4096, 0}},
      {"TooLarge", "MemTotal: 18014398509481984 kB\nMemAvailable: 99999999999999999999 kB",
       fallback},
      {"LargestThatFits", "MemTotal: 18014398509481983 kB", {18446744073709550592u, 22}},
      {"NoTrailingNewline", "MemAvailable: 2 kB", {111, 2048}},
  };
  for (const auto& c : cases) {
    const MemoryStatus m = ParseMeminfo(c.text, fallback);
    EXPECT_EQ(m.totalPhys, c.expected.totalPhys) << c.name;
    EXPECT_EQ(m.availPhys, c.expected.availPhys) << c.name;
  }
}

TEST(LinuxSystemInfoTest, PhysicalMemoryTextFromInjectedMeminfo) {
  TempDir dir;
  LinuxSources sources;
  sources.meminfoPath =
      dir.Write("meminfo", "MemTotal: 523760 kB\nMemFree: 1 kB\nMemAvailable: 256000 kB\n");
  sources.numericLocale = "C";
  EXPECT_EQ(LinuxSystemInfo(sources).PhysicalMemoryText(),
            "free physical memory:256,000.00KB/523,760.00KB");

  sources.numericLocale = "no_SUCH.locale";  // not installed: the English separators
  EXPECT_EQ(LinuxSystemInfo(sources).PhysicalMemoryText(),
            "free physical memory:256,000.00KB/523,760.00KB");

  ASSERT_TRUE(NumberSeparatorsOf(kGerman))
      << kGerman << " is not installed (scripts/install-deps.sh makes it)";
  sources.numericLocale = kGerman;
  EXPECT_EQ(LinuxSystemInfo(sources).PhysicalMemoryText(),
            "free physical memory:256.000,00KB/523.760,00KB");
}

TEST(NumberSeparatorsTest, GermanLocale) {
  const char* before = setlocale(LC_NUMERIC, nullptr);
  const std::string processLocale = before != nullptr ? before : "";
  const std::optional<NumberSeparators> german = NumberSeparatorsOf(kGerman);
  ASSERT_TRUE(german) << kGerman << " is not installed (scripts/install-deps.sh makes it)";
  EXPECT_EQ(german->thousands, ".");
  EXPECT_EQ(german->decimal, ",");
  EXPECT_EQ(FormatKilobytes(1049088, *german), "1.024,00KB");
  EXPECT_EQ(setlocale(LC_NUMERIC, nullptr), processLocale);  // the process's locale untouched
}

TEST(NumberSeparatorsTest, CLocalesAndMissingLocales) {
  for (const char* name : {"C", "POSIX", "C.UTF-8", "C.utf8"}) {
    const std::optional<NumberSeparators> s = NumberSeparatorsOf(name);
    ASSERT_TRUE(s.has_value()) << name;
    EXPECT_EQ(s->thousands, ",") << name;
    EXPECT_EQ(s->decimal, ".") << name;
  }
  EXPECT_FALSE(NumberSeparatorsOf("xx_NOWHERE.UTF-8").has_value());
}

TEST(NumericLocaleNameTest, EnvironmentPrecedence) {
  const struct {
    const char* name;
    std::optional<std::string> lcAll, lcNumeric, lang;
    const char* expected;
  } cases[] = {
      {"LcAllFirst", "de_DE.UTF-8", "fr_FR.UTF-8", "en_GB.UTF-8", "de_DE.UTF-8"},
      {"EmptyLcAllIgnored", "", "fr_FR.UTF-8", "en_GB.UTF-8", "fr_FR.UTF-8"},
      {"LangLast", std::nullopt, std::nullopt, "en_GB.UTF-8", "en_GB.UTF-8"},
      {"NothingSet", std::nullopt, std::nullopt, std::nullopt, "C"},
  };
  for (const auto& c : cases) {
    ScopedEnv lcAll("LC_ALL", c.lcAll), lcNumeric("LC_NUMERIC", c.lcNumeric), lang("LANG", c.lang);
    EXPECT_EQ(NumericLocaleName(), c.expected) << c.name;
  }
}

TEST(LinuxSystemInfoTest, EnvironmentLocaleReachesTheText) {
  ASSERT_TRUE(NumberSeparatorsOf(kGerman))
      << kGerman << " is not installed (scripts/install-deps.sh makes it)";
  TempDir dir;
  LinuxSources sources;
  sources.meminfoPath = dir.Write("meminfo", "MemTotal: 1024 kB\nMemAvailable: 1024 kB\n");
  ScopedEnv lcAll("LC_ALL", kGerman);
  EXPECT_EQ(LinuxSystemInfo(sources).PhysicalMemoryText(),
            "free physical memory:1.024,00KB/1.024,00KB");
}

// Shows this machine's texts and checks their form.
TEST(LinuxSystemInfoTest, RealTextsOfThisMachine) {
  const std::unique_ptr<SystemInfo> info = MakeSystemInfo();
  const std::string os = info->OsVersionText();
  const std::string memory = info->PhysicalMemoryText();
  std::cout << "OsVersionText: " << os << "\nPhysicalMemoryText: " << memory << "\n";
  RecordProperty("OsVersionText", os);
  RecordProperty("PhysicalMemoryText", memory);

  const KernelInfo kernel = CurrentKernel();
  ASSERT_FALSE(kernel.release.empty());
  EXPECT_NE(os.find(kernel.sysname + " " + kernel.release + " " + kernel.machine),
            std::string::npos);
  for (char c : os) EXPECT_GE(static_cast<unsigned char>(c), 0x20) << os;

  // Read the figures back in the separators the text was made with.
  const NumberSeparators s = NumberSeparatorsOf(NumericLocaleName()).value_or(NumberSeparators{});
  const std::string prefix = "free physical memory:";
  ASSERT_EQ(memory.rfind(prefix, 0), 0u) << memory;
  const std::string figures = memory.substr(prefix.size());
  const std::size_t slash = figures.find('/');
  ASSERT_NE(slash, std::string::npos) << memory;
  const auto kilobytes = [&s](std::string text) -> std::optional<std::uint64_t> {
    const std::string tail = s.decimal + "00KB";
    if (text.size() <= tail.size() || text.compare(text.size() - tail.size(), tail.size(), tail))
      return std::nullopt;
    text.resize(text.size() - tail.size());
    for (std::size_t at; !s.thousands.empty() && (at = text.find(s.thousands)) != text.npos;)
      text.erase(at, s.thousands.size());
    if (text.empty() || text.find_first_not_of("0123456789") != text.npos) return std::nullopt;
    return std::stoull(text);
  };
  const std::optional<std::uint64_t> availableKb = kilobytes(figures.substr(0, slash));
  const std::optional<std::uint64_t> totalKb = kilobytes(figures.substr(slash + 1));
  ASSERT_TRUE(availableKb && totalKb) << memory;
  const std::uint64_t available = *availableKb, total = *totalKb;
  EXPECT_GT(total, 0u);
  EXPECT_GT(available, 0u);
  EXPECT_LE(available, total);
  // Both sources agree on the total, and nothing caps it at 4 GiB.
  EXPECT_EQ(total, SysinfoMemoryStatus().totalPhys / 1024);
}

}  // namespace
}  // namespace picker
