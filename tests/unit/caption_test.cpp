#include "about/core/caption.h"

#include <gtest/gtest.h>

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
