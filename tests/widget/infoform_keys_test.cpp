// The About window's keys: any key but Tab closes it; Tab walks its links.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QTest>

#include "infoform_fixture.h"

namespace picker::testing {
namespace {

TEST_F(InfoFormTest, AnyKeyButTabClosesTheWindow) {
  // Typed: the modifier keys are pressed first, as a user does. Held: the modifiers were
  // already down when the window opened, so only the key itself arrives.
  enum Way { kTyped, kHeld };
  const struct {
    const char* name;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    Way way;
    bool closes;
  } cases[] = {
      {"Letter", Qt::Key_A, Qt::NoModifier, kTyped, true},
      {"Digit", Qt::Key_7, Qt::NoModifier, kTyped, true},
      {"Space", Qt::Key_Space, Qt::NoModifier, kTyped, true},
      {"Escape", Qt::Key_Escape, Qt::NoModifier, kTyped, true},
      {"Return", Qt::Key_Return, Qt::NoModifier, kTyped, true},
      {"Enter", Qt::Key_Enter, Qt::KeypadModifier, kTyped, true},
      {"ArrowLeft", Qt::Key_Left, Qt::NoModifier, kTyped, true},
      {"ArrowDown", Qt::Key_Down, Qt::NoModifier, kTyped, true},
      {"F1", Qt::Key_F1, Qt::NoModifier, kTyped, true},
      {"F12", Qt::Key_F12, Qt::NoModifier, kTyped, true},
      {"LoneShift", Qt::Key_Shift, Qt::ShiftModifier, kHeld, true},
      {"LoneCtrl", Qt::Key_Control, Qt::ControlModifier, kHeld, true},
      {"LoneAlt", Qt::Key_Alt, Qt::AltModifier, kHeld, true},
      {"ShiftTabTyped", Qt::Key_Backtab, Qt::ShiftModifier, kTyped, true},  // Shift closes
      {"Tab", Qt::Key_Tab, Qt::NoModifier, kTyped, false},
      {"TabWithShiftHeld", Qt::Key_Backtab, Qt::ShiftModifier, kHeld, false},
      {"TabWithCtrlHeld", Qt::Key_Tab, Qt::ControlModifier, kHeld, true},
      {"TabWithAltHeld", Qt::Key_Tab, Qt::AltModifier, kHeld, true},
      {"LetterWithCtrlHeld", Qt::Key_C, Qt::ControlModifier, kHeld, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    OpenShown();
    if (c.way == kTyped) {
      QTest::keyClick(form.get(), c.key, c.modifiers);
    } else {
      QKeyEvent press(QEvent::KeyPress, c.key, c.modifiers);
      QApplication::sendEvent(form.get(), &press);
    }
    EXPECT_EQ(form->isVisible(), !c.closes);
  }
  EXPECT_TRUE(fakes.shell.opened.empty());
  EXPECT_TRUE(errors.empty());
}

// Tab walks the five links for assistive technology, from the top down and round again;
// the window holds the focus when it opens, and a key other than Tab, with a link
// focused, still closes the window without pressing the link.
TEST_F(InfoFormTest, TabWalksTheLinksAndOtherKeysStillClose) {
  for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Space, Qt::Key_A}) {
    OpenShown();
    EXPECT_EQ(QApplication::focusWidget(), form.get());
    for (const char* name : {"LblExeName", "LblLaunchOnDesktop", "LblOpenFolderIn", "lblURL",
                             "lblMail", "LblExeName"}) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      ASSERT_NE(QApplication::focusWidget(), nullptr);
      EXPECT_EQ(QApplication::focusWidget()->objectName(), name);
      EXPECT_TRUE(form->isVisible());
    }
    QTest::keyClick(QApplication::focusWidget(), key);
    EXPECT_FALSE(form->isVisible());
  }
  EXPECT_TRUE(fakes.shell.opened.empty());
  EXPECT_TRUE(fakes.shell.properties.empty());
  EXPECT_TRUE(errors.empty());
}

}  // namespace
}  // namespace picker::testing
