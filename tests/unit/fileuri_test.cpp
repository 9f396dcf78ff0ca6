// The file URI that the file manager is handed.
#include "platform/core/fileuri.h"

#include <gtest/gtest.h>

namespace picker {
namespace {

TEST(FileUriTest, PercentEncodesEveryByteButUnreservedOnes) {
  const struct {
    const char* name;
    const char* path;
    const char* uri;
  } cases[] = {
      {"Plain", "/usr/bin/picker", "file:///usr/bin/picker"},
      {"Unreserved", "/a-b.c_d~e/F9", "file:///a-b.c_d~e/F9"},
      {"Blanks", "/opt/my tools/picker", "file:///opt/my%20tools/picker"},
      {"Delimiters", "/x#y?z%w;a&b=c+d", "file:///x%23y%3Fz%25w%3Ba%26b%3Dc%2Bd"},
      {"BracketsQuotes", "/[a]'b\"c", "file:///%5Ba%5D%27b%22c"},
      {"Utf8", "/\xC3\xA9t\xC3\xA9", "file:///%C3%A9t%C3%A9"},
      {"NotUtf8", "/a\xFF", "file:///a%FF"},
      {"Control", "/a\nb", "file:///a%0Ab"},
      {"Root", "/", "file:///"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(FileUri(c.path), c.uri);
  }
}

}  // namespace
}  // namespace picker
