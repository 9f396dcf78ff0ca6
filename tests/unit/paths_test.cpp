#include "base/paths.h"

#include <gtest/gtest.h>

namespace picker {
namespace {

struct PathCase {
  const char* name;
  const char* path;
  const char* filePath;  // ExtractFilePath
  const char* fileName;  // ExtractFileName
  const char* fileDir;   // ExtractFileDir
};

TEST(PathsTest, PartsOfAPathTable) {
  const PathCase cases[] = {
      {"ProgramInAFolder", "/opt/tools/picker", "/opt/tools/", "picker", "/opt/tools"},
      {"ProgramAtRoot", "/picker", "/", "picker", "/"},
      {"RootOnly", "/", "/", "", "/"},
      {"FolderWithTrailingDelim", "/opt/tools/", "/opt/tools/", "", "/opt/tools"},
      {"NoDelimiter", "picker", "", "picker", ""},
      {"Empty", "", "", "", ""},
      {"RelativeFolder", "bin/picker", "bin/", "picker", "bin"},
      {"DoubleDelimAtStart", "//picker", "//", "picker", "//"},
      {"DoubleDelimInside", "/opt//picker", "/opt//", "picker", "/opt//"},
      {"DotsAndBlanks", "/home/a b/my.tool v2.exe", "/home/a b/", "my.tool v2.exe", "/home/a b"},
      {"DottedFolder", "/opt/x.d/picker", "/opt/x.d/", "picker", "/opt/x.d"},
      {"Backslash is no delimiter here", "/opt/a\\b", "/opt/", "a\\b", "/opt"},
      {"Colon is no delimiter here", "/opt/c:picker", "/opt/", "c:picker", "/opt"},
      {"Utf8Names", "/home/\xC3\xA9t\xC3\xA9/\xE8\x89\xB2.exe", "/home/\xC3\xA9t\xC3\xA9/",
       "\xE8\x89\xB2.exe", "/home/\xC3\xA9t\xC3\xA9"},
  };
  for (const PathCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ExtractFilePath(c.path), c.filePath);
    EXPECT_EQ(ExtractFileName(c.path), c.fileName);
    EXPECT_EQ(ExtractFileDir(c.path), c.fileDir);
  }
}

TEST(PathsTest, RemoveFileExtTable) {
  const struct {
    const char* name;
    const char* path;
    const char* expected;
  } cases[] = {
      {"PlainExtension", "picker.exe", "picker"},
      {"OnlyTheLastDotCounts", "my.tool.exe", "my.tool"},
      {"NoExtension", "picker", "picker"},
      {"TrailingDot", "picker.", "picker"},
      {"LeadingDotNameLosesAll", ".hidden", ""},
      {"DotInFolderOnly", "/opt/x.d/picker", "/opt/x.d/picker"},
      {"DotInFolderAndName", "/opt/x.d/picker.bin", "/opt/x.d/picker"},
      {"FullPath", "/opt/tools/picker.exe", "/opt/tools/picker"},
      {"HiddenFileInFolder", "/opt/.hidden", "/opt/"},
      {"Empty", "", ""},
      {"Blanks", "a b.c d", "a b"},
      {"Utf8Name", "\xE8\x89\xB2.tool.exe", "\xE8\x89\xB2.tool"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(RemoveFileExt(c.path), c.expected) << c.name;
  }
}

}  // namespace
}  // namespace picker
