// The desktop's requests on the session bus: action names, the object path of an
// application id, which ids can be bus names, and the token in the platform data.
#include "platform/core/desktopactions.h"

#include <gtest/gtest.h>

namespace picker {
namespace {

TEST(RequestOfAction, TheDesktopFileActionsAndNothingElse) {
  struct Case {
    const char* name;
    std::optional<DesktopRequest> expected;
  } cases[] = {
      {"pick", DesktopRequest::kPick}, {"pick-copy", DesktopRequest::kPickAndCopy},
      {"Pick", std::nullopt},          {"pick_copy", std::nullopt},
      {"pick-copy ", std::nullopt},    {"", std::nullopt},
      {"quit", std::nullopt},
  };
  for (const Case& c : cases)
    EXPECT_EQ(RequestOfAction(c.name), c.expected) << '"' << c.name << '"';
}

TEST(ApplicationObjectPath, DotsBecomeSlashesAndDashesUnderscores) {
  struct Case {
    const char* id;
    const char* path;
  } cases[] = {
      {"io.github.picker.Picker", "/io/github/picker/Picker"},
      {"org.example.Colour-Picker", "/org/example/Colour_Picker"},
      {"a.b", "/a/b"},
      {"org.example._private", "/org/example/_private"},
  };
  for (const Case& c : cases) EXPECT_EQ(ApplicationObjectPath(c.id), c.path) << c.id;
}

TEST(IsBusName, TwoOrMoreElementsOfNameCharactersNoneStartingWithADigit) {
  struct Case {
    std::string id;
    bool valid;
  } cases[] = {
      {"io.github.picker.Picker", true},
      {"org.example.Colour-Picker", true},
      {"org.example.picker2", true},
      {"org._7zip", true},
      {"picker", false},  // one element
      {"", false},
      {".org.example", false},         // empty first element
      {"org..example", false},         // empty element
      {"org.example.", false},         // empty last element
      {"org.7zip", false},             // starts with a digit
      {"org.example.pick er", false},  // a blank
      {"org.example.pické", false},    // not ASCII
      {"org/example", false},
      {"a." + std::string(254, 'b'), false},  // 256 characters
      {"a." + std::string(253, 'b'), true},   // 255
  };
  for (const Case& c : cases) EXPECT_EQ(IsBusName(c.id), c.valid) << c.id;
}

TEST(ActivationTokenOf, WaylandTokenFirstThenTheStartupId) {
  using Data = std::map<std::string, std::string>;
  struct Case {
    Data data;
    std::string token;
  } cases[] = {
      {{{"activation-token", "wl-1"}}, "wl-1"},
      {{{"desktop-startup-id", "x11_TIME42"}}, "x11_TIME42"},
      {{{"activation-token", "wl-1"}, {"desktop-startup-id", "x11_TIME42"}}, "wl-1"},
      {{{"activation-token", ""}, {"desktop-startup-id", "x11_TIME42"}}, "x11_TIME42"},
      {{{"origin", "/usr/share/applications"}}, ""},
      {{}, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(ActivationTokenOf(c.data), c.token) << c.token;
}

}  // namespace
}  // namespace picker
