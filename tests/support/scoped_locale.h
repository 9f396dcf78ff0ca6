// Runs a test in a named process locale, as the program runs in the one Qt takes from
// the environment, and gives the old one back afterwards.
#pragma once

#include <gtest/gtest.h>

#include <clocale>
#include <memory>
#include <string>

namespace picker::testing {

// The locales that number texts are checked in: the C locale and one that writes a
// comma for the decimal point and a full stop between thousands.
inline constexpr const char* kNumberLocales[] = {"C", "de_DE.UTF-8"};

// "C" -> "C", "de_DE.UTF-8" -> "deDEUTF8": a name GoogleTest accepts for a parameter.
inline std::string LocaleTestName(const ::testing::TestParamInfo<const char*>& info) {
  std::string name;
  for (const char* c = info.param; *c; ++c) {
    if ((*c >= 'A' && *c <= 'Z') || (*c >= 'a' && *c <= 'z') || (*c >= '0' && *c <= '9')) {
      name += *c;
    }
  }
  return name;
}

class ScopedLocale {
 public:
  explicit ScopedLocale(const char* name) : before_(std::setlocale(LC_ALL, nullptr)) {
    ok_ = std::setlocale(LC_ALL, name) != nullptr;
  }
  ~ScopedLocale() { std::setlocale(LC_ALL, before_.c_str()); }
  ScopedLocale(const ScopedLocale&) = delete;
  ScopedLocale& operator=(const ScopedLocale&) = delete;

  // False when the locale is not installed (scripts/install-deps.sh generates it).
  bool ok() const { return ok_; }

 private:
  std::string before_;
  bool ok_ = false;
};

// A test fixture whose parameter names the process locale for the whole test.
class InLocale : public ::testing::TestWithParam<const char*> {
 protected:
  void SetUp() override {
    locale_ = std::make_unique<ScopedLocale>(GetParam());
    ASSERT_TRUE(locale_->ok()) << "locale " << GetParam()
                               << " is not installed (scripts/install-deps.sh makes it)";
  }
  void TearDown() override { locale_.reset(); }

 private:
  std::unique_ptr<ScopedLocale> locale_;
};

}  // namespace picker::testing
