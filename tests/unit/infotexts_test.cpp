#include "about/core/infotexts.h"

#include <gtest/gtest.h>

namespace picker {
namespace {

TEST(InfoTextsTest, OsVersionLosesOnlyTheFirstVendorName) {
  const struct {
    const char* name;
    const char* os;
    const char* shown;
  } cases[] = {
      {"DetailedText", "Microsoft Windows XP Professional Service Pack 2 (Build 2600)",
       "Windows XP Professional Service Pack 2 (Build 2600)"},
      {"NoVendorName", "Windows NT product family? (Build 1381)",
       "Windows NT product family? (Build 1381)"},
      {"LastResortText", "Microsoft Windows", "Windows"},
      {"LaterOccurrencesStay", "Microsoft Windows Microsoft Edition Microsoft ",
       "Windows Microsoft Edition Microsoft "},
      {"VendorNameInsideTheText", "Debian Microsoft Linux", "Debian Linux"},
      {"CaseMatters", "microsoft Windows MICROSOFT Windows", "microsoft Windows MICROSOFT Windows"},
      {"BlankBelongsToTheName", "MicrosoftWindows Microsoft", "MicrosoftWindows Microsoft"},
      {"LinuxText", "Debian GNU/Linux 12 (bookworm) 6.1.0", "Debian GNU/Linux 12 (bookworm) 6.1.0"},
      {"Empty", "", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(OsVersionLabelText(c.os), c.shown);
  }
}

TEST(InfoTextsTest, MailRequestKeepsBothPartsAsTheyAre) {
  const struct {
    const char* name;
    const char* address;
    const char* fileName;
    const char* request;
  } cases[] = {
      {"PlainName", "maker@example.org", "picker.exe",
       "mailto:maker@example.org?subject=from [picker.exe] user"},
      {"BlanksAndBrackets", "m@x.org", "my [best] tool.exe",
       "mailto:m@x.org?subject=from [my [best] tool.exe] user"},
      {"QuotesAndSemicolons", "m@x.org", "it's \"q\";rm -rf x",
       "mailto:m@x.org?subject=from [it's \"q\";rm -rf x] user"},
      {"PercentSignsAreNoDirectives", "m@x.org", "100%s%d%%.bin",
       "mailto:m@x.org?subject=from [100%s%d%%.bin] user"},
      {"AmpersandAndQuestionMark", "a&b@x.org", "a?b&c=d",
       "mailto:a&b@x.org?subject=from [a?b&c=d] user"},
      {"Utf8Name", "m@x.org", "\xE8\x89\xB2", "mailto:m@x.org?subject=from [\xE8\x89\xB2] user"},
      {"EmptyName", "m@x.org", "", "mailto:m@x.org?subject=from [] user"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(MailRequest(c.address, c.fileName), c.request);
  }
}

}  // namespace
}  // namespace picker
