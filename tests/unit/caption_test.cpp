#include "about/core/caption.h"

#include <gtest/gtest.h>

#include "base/programtitle.h"

namespace picker {
namespace {

TEST(CaptionTest, ApplicationTitleFromProgramPath) {
  struct Case {
    const char* path;
    const char* expected;
  } cases[] = {
      {"picker", "picker"},
      {"/usr/local/bin/picker", "picker"},
      {"/usr/bin/My.Tool.exe", "My"},
      {"/x/PICKER", "Picker"},
      {"/opt/Colour.Picker/bin/PiCkEr.bin", "Picker"},
      {"relative/dir/ABC-XYZ_09", "Abc-xyz_09"},
      {"/x/.hidden", ""},
      {"/x/dir/", ""},
      {"", ""},
      {"/x/\xC3\x84RGER", "\xC3\x84rger"},
      {"/x/PICK\xC3\x89R", "Pick\xC3\xA9r"},                        // É
      {"/x/\xCE\xA3\xCE\xA3\xCE\xA3", "\xCE\xA3\xCF\x83\xCF\x83"},  // ΣΣΣ
      {"/x/A\xE1\xBA\x9E", "A\xC3\x9F"},                            // ẞ (three bytes)
      {"/x/A\xF0\x90\x90\x80", "A\xF0\x90\x90\xA8"},                // Deseret (four bytes)
      {"/x/A\xFF"
       "B\xC3",
       "A\xFF"
       "b\xC3"},  // stray bytes kept
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ApplicationTitle(c.path), c.expected) << c.path;
  }
}

TEST(CaptionTest, WindowCaptionJoinsTitleVersionAndName) {
  EXPECT_EQ(WindowCaption("picker", "0.5.9.20", "MainForm"), "picker Ver.0.5.9.20 - MainForm");
  EXPECT_EQ(WindowCaption("picker", "0.5.9.20", "InfoForm"), "picker Ver.0.5.9.20 - InfoForm");
  EXPECT_EQ(WindowCaption("picker", "", "MainForm"), "picker Ver. - MainForm");
  EXPECT_EQ(WindowCaption("My", "1%s%d", "MainForm"), "My Ver.1%s%d - MainForm");
}

}  // namespace
}  // namespace picker
