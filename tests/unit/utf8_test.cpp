#include "base/utf8.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>

namespace picker {
namespace {

TEST(Utf8Test, DecodesOneCharacterOrSkipsTheMaximalIllFormedPart) {
  const struct {
    const char* name;
    std::string_view text;
    std::optional<char32_t> expected;
    std::size_t next;
  } cases[] = {
      {"Ascii", "A", U'A', 1},
      {"TwoBytes", "\xC3\xA9x", U'\u00E9', 2},
      {"ThreeBytes", "\xE2\x82\xAC", U'\u20AC', 3},
      {"FourBytes", "\xF0\x9F\x8E\xA8", U'\U0001F3A8', 4},
      {"StrayContinuation", "\x80\x80", std::nullopt, 1},
      {"OverlongLead", "\xC0\xAF", std::nullopt, 1},
      {"OverlongThreeBytes", "\xE0\x80\x80", std::nullopt, 1},
      {"Surrogate", "\xED\xA0\x80", std::nullopt, 1},
      {"AboveU10FFFF", "\xF4\x90\x80\x80", std::nullopt, 1},
      {"LeadNeverUsed", "\xF5\x80", std::nullopt, 1},
      {"TruncatedAtTheEnd", "\xE2\x82", std::nullopt, 2},
      {"BrokenByAnAsciiByte", "\xF0\x9F\x8EZ", std::nullopt, 3},
  };
  for (const auto& c : cases) {
    std::size_t i = 0;
    EXPECT_EQ(DecodeUtf8At(c.text, i), c.expected) << c.name;
    EXPECT_EQ(i, c.next) << c.name;
  }
}

TEST(Utf8Test, EncodesWhatItDecodes) {
  for (const char32_t c :
       {U'\0', U'A', U'\u00E9', U'\u07FF', U'\u0800', U'\uFFFD', U'\U00010000', U'\U0010FFFF'}) {
    std::string text;
    AppendUtf8(text, c);
    std::size_t i = 0;
    EXPECT_EQ(DecodeUtf8At(text, i), c) << static_cast<unsigned>(c);
    EXPECT_EQ(i, text.size()) << static_cast<unsigned>(c);
  }
}

}  // namespace
}  // namespace picker
