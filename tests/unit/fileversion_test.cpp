#include "about/core/fileversion.h"

#include <elf.h>
#include <gtest/gtest.h>
#include <link.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace picker {
namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;

const std::string kEntry = "StringFileInfo\\041103A4\\FileVersion=";

// A fresh folder for one test's files, removed afterwards.
class TempDir {
 public:
  TempDir() {
    std::string pattern = (fs::temp_directory_path() / "picker-fileversion-XXXXXX").string();
    path_ = mkdtemp(pattern.data()) != nullptr ? fs::path(pattern) : fs::path();
  }
  ~TempDir() {
    std::error_code ignored;
    if (!path_.empty()) fs::remove_all(path_, ignored);
  }
  std::string Write(const std::string& name, const std::string& bytes) const {
    const fs::path file = path_ / name;
    std::ofstream(file, std::ios::binary).write(bytes.data(), std::streamsize(bytes.size()));
    return file.string();
  }
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct Section {
  std::string name;
  std::uint32_t type;
  std::string data;
};

using Damage = std::function<void(Elf64_Ehdr&, std::vector<Elf64_Shdr>&)>;

// A little-endian ELF64 file: header, section headers (null, `sections`, names), the
// section names, then the sections' bytes in order, so that cutting the file short cuts
// the last section while every header stays whole. `damage` may spoil the headers first.
std::string ElfImage(const std::vector<Section>& sections, const Damage& damage = {}) {
  std::string names("\0.shstrtab\0"s);
  std::vector<Elf64_Shdr> shdrs(sections.size() + 2);
  const std::size_t namesOffset = sizeof(Elf64_Ehdr) + shdrs.size() * sizeof(Elf64_Shdr);
  for (std::size_t i = 0; i < sections.size(); ++i) {
    shdrs[i + 1].sh_name = std::uint32_t(names.size());
    names += sections[i].name + '\0';
  }
  std::size_t offset = namesOffset + names.size();
  for (std::size_t i = 0; i < sections.size(); ++i) {
    Elf64_Shdr& sh = shdrs[i + 1];
    sh.sh_type = sections[i].type;
    sh.sh_flags = SHF_ALLOC;
    sh.sh_offset = offset;
    sh.sh_size = sections[i].data.size();
    sh.sh_addralign = 1;
    offset += sections[i].data.size();
  }
  Elf64_Shdr& namesHeader = shdrs.back();
  namesHeader.sh_name = 1;
  namesHeader.sh_type = SHT_STRTAB;
  namesHeader.sh_offset = namesOffset;
  namesHeader.sh_size = names.size();
  namesHeader.sh_addralign = 1;

  Elf64_Ehdr eh{};
  std::memcpy(eh.e_ident, ELFMAG, SELFMAG);
  eh.e_ident[EI_CLASS] = ELFCLASS64;
  eh.e_ident[EI_DATA] = ELFDATA2LSB;
  eh.e_ident[EI_VERSION] = EV_CURRENT;
  eh.e_type = ET_EXEC;
  eh.e_machine = EM_X86_64;
  eh.e_version = EV_CURRENT;
  eh.e_shoff = sizeof(Elf64_Ehdr);
  eh.e_ehsize = sizeof(Elf64_Ehdr);
  eh.e_shentsize = sizeof(Elf64_Shdr);
  eh.e_shnum = std::uint16_t(shdrs.size());
  eh.e_shstrndx = std::uint16_t(shdrs.size() - 1);
  if (damage) damage(eh, shdrs);

  std::string image(reinterpret_cast<const char*>(&eh), sizeof eh);
  image.append(reinterpret_cast<const char*>(shdrs.data()), shdrs.size() * sizeof(Elf64_Shdr));
  image += names;
  for (const Section& s : sections) image += s.data;
  return image;
}

std::string Stamped(const std::string& block) {
  return ElfImage({{".text", SHT_PROGBITS, "\xC3"s}, {".picker.version", SHT_PROGBITS, block}});
}

std::string RandomBytes(std::size_t count, std::uint32_t start) {
  std::mt19937 gen(start);
  std::string bytes(count, '\0');
  for (char& c : bytes) c = char(gen() & 0xFF);
  return bytes;
}

std::string DropLast(std::string bytes, std::size_t count) {
  bytes.resize(bytes.size() - count);
  return bytes;
}

TEST(FileVersionTextTest, ReadsTheEntryOfTheOneBlockFromAFile) {
  struct Case {
    const char* name;
    std::string bytes;
    const char* expected;
  } cases[] = {
      {"Stamped", Stamped(kEntry + "0.5.9.20\0"s), "0.5.9.20"},
      {"ValueEndsAtItsNul", Stamped(kEntry + "1.2\0junk"s), "1.2"},
      {"AmongOtherEntries",
       Stamped("CompanyName=x\0StringFileInfo\\040904B0\\FileVersion=9\0"s + kEntry + "7.0\0"s +
               "ProductVersion=8\0"s),
       "7.0"},
      {"ValueHoldsAnEqualsSign", Stamped(kEntry + "1=2\0"s), "1=2"},
      {"PaddedWithNuls", Stamped("\0\0"s + kEntry + "3.1\0\0\0\0"s), "3.1"},
      {"OtherLanguageBlock", Stamped("StringFileInfo\\040904B0\\FileVersion=1.0\0"s), ""},
      {"OtherCodePage", Stamped("StringFileInfo\\041104B0\\FileVersion=1.0\0"s), ""},
      {"LongerKey", Stamped("StringFileInfo\\041103A4\\FileVersionX=1.0\0"s), ""},
      {"KeyInsideAnotherKey", Stamped("xStringFileInfo\\041103A4\\FileVersion=1.0\0"s), ""},
      {"KeyWithoutValue", Stamped("StringFileInfo\\041103A4\\FileVersion\0"s), ""},
      {"EmptyValue", Stamped(kEntry + "\0"s), ""},
      {"ValueWithoutItsNul", Stamped(kEntry + "0.5.9"), ""},
      {"EmptySection", Stamped(""), ""},
      {"EntryInAnotherSection", ElfImage({{".rodata", SHT_PROGBITS, kEntry + "1.0\0"s}}), ""},
      {"SimilarSectionName", ElfImage({{".picker.versions", SHT_PROGBITS, kEntry + "1.0\0"s}}), ""},
      {"SectionWithoutBytes", ElfImage({{".picker.version", SHT_NOBITS, kEntry + "1.0\0"s}}), ""},
      {"SectionCutByEndOfFile", DropLast(Stamped(kEntry + "0.5.9.20\0"s), 5), ""},
      {"SectionBeyondEndOfFile",
       ElfImage({{".picker.version", SHT_PROGBITS, kEntry + "1.0\0"s}},
                [](Elf64_Ehdr&, std::vector<Elf64_Shdr>& sh) { sh[1].sh_offset = 1ULL << 40; }),
       ""},
      {"SectionSizeOverflows",
       ElfImage({{".picker.version", SHT_PROGBITS, kEntry + "1.0\0"s}},
                [](Elf64_Ehdr&, std::vector<Elf64_Shdr>& sh) { sh[1].sh_size = ~0ULL; }),
       ""},
      {"SectionHeadersBeyondEndOfFile",
       ElfImage({{".picker.version", SHT_PROGBITS, kEntry + "1.0\0"s}},
                [](Elf64_Ehdr& eh, std::vector<Elf64_Shdr>&) { eh.e_shoff = 1ULL << 40; }),
       ""},
      {"TooManySectionHeaders",
       ElfImage({{".picker.version", SHT_PROGBITS, kEntry + "1.0\0"s}},
                [](Elf64_Ehdr& eh, std::vector<Elf64_Shdr>&) { eh.e_shnum = 0xFFFE; }),
       ""},
      {"NamesSectionIndexOutOfRange",
       ElfImage({{".picker.version", SHT_PROGBITS, kEntry + "1.0\0"s}},
                [](Elf64_Ehdr& eh, std::vector<Elf64_Shdr>&) { eh.e_shstrndx = 200; }),
       ""},
      {"SectionNameOutOfRange",
       ElfImage({{".picker.version", SHT_PROGBITS, kEntry + "1.0\0"s}},
                [](Elf64_Ehdr&, std::vector<Elf64_Shdr>& sh) { sh[1].sh_name = 0x7FFFFFFF; }),
       ""},
      {"EmptyFile", "", ""},
      {"ElfMagicOnly", ELFMAG, ""},
      {"RandomBytes", RandomBytes(4096, 1), ""},
      {"ElfMagicThenRandomBytes", ELFMAG + RandomBytes(4096, 2), ""},
      {"EntryInAPlainTextFile", kEntry + "0.5.9.20\0"s, ""},
  };
  TempDir dir;
  for (const Case& c : cases) {
    EXPECT_EQ(FileVersionText(dir.Write(c.name, c.bytes)), c.expected) << c.name;
  }
}

TEST(FileVersionTextTest, NothingToReadGivesTheEmptyText) {
  TempDir dir;
  const std::string fifo = (dir.path() / "fifo").string();
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  const std::string unreadable = dir.Write("unreadable", Stamped(kEntry + "1.0\0"s));
  chmod(unreadable.c_str(), 0);
  const bool rootReadsAnyway = access(unreadable.c_str(), R_OK) == 0;

  for (const std::string& path : {""s, (dir.path() / "missing").string(), dir.path().string(), fifo,
                                  "/dev/null"s, "/proc/self/mem"s}) {
    EXPECT_EQ(FileVersionText(path), "") << path;
  }
  EXPECT_EQ(FileVersionText(unreadable), rootReadsAnyway ? "1.0" : "");
}

// File offset of the named section of a native ELF image, or npos.
std::size_t SectionOffset(const std::string& image, const std::string& name) {
  ElfW(Ehdr) eh;
  if (image.size() < sizeof eh) return std::string::npos;
  std::memcpy(&eh, image.data(), sizeof eh);
  auto header = [&](std::size_t index) {
    ElfW(Shdr) sh{};
    const std::size_t at = eh.e_shoff + index * sizeof sh;
    if (at + sizeof sh <= image.size()) std::memcpy(&sh, image.data() + at, sizeof sh);
    return sh;
  };
  const ElfW(Shdr) names = header(eh.e_shstrndx);
  for (std::size_t i = 1; i < eh.e_shnum; ++i) {
    const ElfW(Shdr) sh = header(i);
    if (names.sh_offset + sh.sh_name < image.size() &&
        std::string_view(image.c_str() + names.sh_offset + sh.sh_name) == name) {
      return sh.sh_offset;
    }
  }
  return std::string::npos;
}

// The test binary links the build's version stamp, as the program does.
TEST(FileVersionTextTest, ProgramFileCarriesTheConfiguredVersion) {
  EXPECT_EQ(FileVersionText("/proc/self/exe"), PICKER_EXPECTED_FILE_VERSION);
}

// Changing the stamp in a copy of this program file shows that the text comes from the
// file at the path; cutting the copy short loses it.
TEST(FileVersionTextTest, ReadsTheCopyOfAStampedProgramFile) {
  const std::string version = PICKER_EXPECTED_FILE_VERSION;
  ASSERT_FALSE(version.empty()) << "built without a version: configure with PICKER_FILE_VERSION";
  const std::string self = ReadAll("/proc/self/exe");
  const std::string stamp = kEntry + version + '\0';
  // Debug information may hold a second copy of the text: look in the section itself.
  const std::size_t at = SectionOffset(self, ".picker.version");
  ASSERT_NE(at, std::string::npos);
  ASSERT_EQ(self.compare(at, stamp.size(), stamp), 0);
  const std::size_t valueAt = at + kEntry.size();
  TempDir dir;

  EXPECT_EQ(FileVersionText(dir.Write("copy", self)), version);

  std::string changed = self;
  changed[valueAt] = changed[valueAt] == '7' ? '8' : '7';
  EXPECT_EQ(FileVersionText(dir.Write("changed", changed)),
            changed.substr(valueAt, version.size()));

  std::string otherBlock = self;
  otherBlock.replace(at + std::strlen("StringFileInfo\\"), 8, "040904B0");
  EXPECT_EQ(FileVersionText(dir.Write("other-block", otherBlock)), "");

  for (std::size_t length : {std::size_t{4}, std::size_t{64}, valueAt + 2, self.size() / 2}) {
    EXPECT_EQ(FileVersionText(dir.Write("cut", self.substr(0, length))), "") << length;
  }
}

TEST(FileVersionTextTest, ElfFilesWithoutTheStampGiveTheEmptyText) {
  EXPECT_EQ(FileVersionText(PICKER_UNSTAMPED_PROGRAM), "");

  // Every shared library of this process is a real ELF file without the stamp.
  std::vector<std::string> libraries;
  dl_iterate_phdr(
      [](dl_phdr_info* info, std::size_t, void* out) {
        if (info->dlpi_name != nullptr && info->dlpi_name[0] == '/') {
          static_cast<std::vector<std::string>*>(out)->push_back(info->dlpi_name);
        }
        return 0;
      },
      &libraries);
  ASSERT_FALSE(libraries.empty());
  for (const std::string& library : libraries) {
    EXPECT_EQ(FileVersionText(library), "") << library;
  }
}

}  // namespace
}  // namespace picker
