// The copy menu that a right press on the swatch opens: its items for the current colour,
// what choosing one copies and tells, a clipboard that refuses the text, the keys that
// choose, and a left pick that the menu interrupts.
#include <QMessageBox>
#include <QProxyStyle>
#include <QTimer>

#include "picker/application.h"
#include "support/copymenu_fixture.h"

namespace picker::testing {
namespace {

// The items are made for the colour each time the menu opens, none before.
TEST_F(CopyMenuTest, MenuIsNamedAndHasNoItemsBeforeItOpens) {
  EXPECT_EQ(CopyMenu()->objectName(), "PMenuText");
  EXPECT_TRUE(CopyMenu()->actions().isEmpty());
}

TEST_F(CopyMenuTest, CaptionsShowTheDecimalFieldsColour) {
  struct Case {
    const char* name;
    std::function<void()> change;
    std::function<Texts()> expected;
  } cases[] = {
      {"before any change: white", [] {},
       [] {
         return Texts{"R=255,G=255,B=255", "COLOR=clWhite",     "RGB(255,255,255);",
                      "TColor(16777215);", "(TColor)16777215;", "#FFFFFF;"};
       }},
      {"typed into WORD",
       [this] {
         Edit("leWord")->setFocus();
         Edit("leWord")->selectAll();
         QTest::keyClicks(Edit("leWord"), "658188");
       },
       [] {
         return Texts{"R=012,G=011,B=010", "COLOR=$000A0B0C", "RGB( 12, 11, 10);",
                      "TColor(658188);",   "(TColor)658188;", "#0C0B0A;"};
       }},
      {"a system colour reference (index 15): the desktop's button face",
       [this] { TakeFromScreen(-241); },
       [] {
         const QColor face = QGuiApplication::palette().color(QPalette::Button);
         return TextsOf(RgbColor(face.red(), face.green(), face.blue()));
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.change();
    const Texts fieldsBefore = FieldTexts();
    const TColor swatchBefore = SwatchColour();
    QPoint menuAt;
    ASSERT_TRUE(RightPress([&](QMenu* menu) {
      menuAt = menu->pos();
      Close(menu);
    }));
    EXPECT_EQ(Captions(), c.expected());
    EXPECT_EQ(menuAt, Swatch()->mapToGlobal(QPoint(10, 12)));  // at the press point
    // A right click changes nothing else.
    EXPECT_EQ(FieldTexts(), fieldsBefore);
    EXPECT_EQ(SwatchColour(), swatchBefore);
    EXPECT_TRUE(fakes.clipboard.texts.empty());
  }
}

TEST_F(CopyMenuTest, ChoosingAnItemCopiesItsTextExactly) {
  TakeFromScreen(RgbColor(255, 128, 0));  // 33023
  const Texts expected{"R=255,G=128,B=000", "COLOR=$000080FF", "RGB(255,128,  0);",
                       "TColor(33023);",    "(TColor)33023;",  "#FF8000;"};
  for (int i = 0; i < 6; ++i) {
    SCOPED_TRACE(i + 1);
    ASSERT_TRUE(RightPress(Choose(i)));
    ASSERT_EQ(fakes.clipboard.texts.size(), static_cast<std::size_t>(i + 1));
    EXPECT_EQ(fakes.clipboard.texts.back(), expected[i]);
    // Assistive technology hears what went to the clipboard, once it is there.
    EXPECT_TRUE(QTest::qWaitFor([&] { return Announced() == "Copied " + expected[i]; }, 2000))
        << Announced();
  }
  EXPECT_EQ(Announced(), "Copied #FF8000;");
  // Leaving the menu without a choice copies nothing and says nothing of a copy.
  ASSERT_TRUE(RightPress(Close));
  QTest::qWait(50);
  EXPECT_EQ(fakes.clipboard.texts.size(), 6u);
  EXPECT_EQ(Announced(), kMenuNotice);
}

TEST_F(CopyMenuTest, ClipboardThatCannotBeWrittenIsReportedAndTheProgramGoesOn) {
  TakeFromScreen(RgbColor(255, 128, 0));
  auto* app = static_cast<PickerApplication*>(qApp);
  std::vector<std::string> errors;
  app->SetErrorReporter([&](const std::string& message) { errors.push_back(message); });
  fakes.clipboard.failing = true;
  ASSERT_TRUE(RightPress(Choose(0)));
  QTest::qWait(50);
  app->SetErrorReporter(nullptr);
  EXPECT_EQ(errors, (std::vector<std::string>{"Cannot open clipboard"}));
  EXPECT_TRUE(fakes.clipboard.texts.empty());
  // Nothing was copied, and nobody is told so: the last notice is still the menu's own.
  EXPECT_EQ(Announced(), kMenuNotice);

  fakes.clipboard.failing = false;
  ASSERT_TRUE(RightPress(Choose(0)));
  EXPECT_EQ(fakes.clipboard.texts, (std::vector<std::string>{"R=255,G=128,B=000"}));
  EXPECT_TRUE(QTest::qWaitFor([&] { return Announced() == "Copied R=255,G=128,B=000"; }, 2000))
      << Announced();
}

// A desktop style with which Space, too, chooses a menu's item (the toolkit's own styles
// leave that to Return and Enter).
class SpaceChoosesStyle : public QProxyStyle {
 public:
  SpaceChoosesStyle() : QProxyStyle(QStringLiteral("fusion")) {}
  int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                QStyleHintReturn* data) const override {
    if (hint == SH_Menu_SpaceActivatesItem) return 1;
    return QProxyStyle::styleHint(hint, option, widget, data);
  }
};

// Where the display keeps a text only from a client that holds the keyboard (Wayland), an
// item chosen with a key is copied while the menu, which holds the keyboard, is still open;
// elsewhere once it has closed. Either way exactly once, and a key that chooses nothing
// copies nothing.
TEST_F(CopyMenuTest, KeyChoiceIsCopiedWhileTheMenuIsOpenWhereTheDisplayNeedsTheKeyboard) {
  TakeFromScreen(RgbColor(255, 128, 0));
  SpaceChoosesStyle spaceChooses;
  QStyle* const ownStyle = CopyMenu()->style();
  struct Case {
    const char* name;
    bool needsKeyboard;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    bool spaceChooses;  // the desktop's style chooses an item with Space
    bool chooses;       // the key chooses the current item
  } cases[] = {
      {"Return", true, Qt::Key_Return, Qt::NoModifier, false, true},
      {"keypad Enter", true, Qt::Key_Enter, Qt::KeypadModifier, false, true},
      {"Space where the style chooses with it", true, Qt::Key_Space, Qt::NoModifier, true, true},
      {"Space where the style does not", true, Qt::Key_Space, Qt::NoModifier, false, false},
      {"Return where any client may write", false, Qt::Key_Return, Qt::NoModifier, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fakes.clipboard.needsKeyboard = c.needsKeyboard;
    fakes.clipboard.texts.clear();
    CopyMenu()->setStyle(c.spaceChooses ? &spaceChooses : ownStyle);
    std::vector<bool> menuOpenAtWrite;
    fakes.clipboard.onWrite = [&](const std::string&) {
      menuOpenAtWrite.push_back(CopyMenu()->isVisible());
    };
    ASSERT_TRUE(RightPress([&](QMenu* menu) {
      EXPECT_TRUE(QTest::qWaitFor([&] { return Announced() == kMenuNotice; }, 2000));
      QTest::keyClick(menu, Qt::Key_Down);  // the first item
      QTest::keyClick(menu, c.key, c.modifiers);
      EXPECT_EQ(menu->isVisible(), !c.chooses);
      if (menu->isVisible()) Close(menu);
    }));
    fakes.clipboard.onWrite = nullptr;
    CopyMenu()->setStyle(ownStyle);
    if (c.chooses) {
      EXPECT_EQ(fakes.clipboard.texts, (std::vector<std::string>{"R=255,G=128,B=000"}));
      EXPECT_EQ(menuOpenAtWrite, std::vector<bool>{c.needsKeyboard});
      EXPECT_TRUE(QTest::qWaitFor([&] { return Announced() == "Copied R=255,G=128,B=000"; }, 2000))
          << Announced();
    } else {
      QTest::qWait(50);
      EXPECT_EQ(fakes.clipboard.texts, std::vector<std::string>{});
      EXPECT_EQ(Announced(), kMenuNotice);
    }
  }
}

TEST_F(CopyMenuTest, RightPressDuringALeftPickTakesTheCrossHairAway) {
  // Left held on the swatch (cross-hair), then the right button opens the menu, which
  // takes the left release: the cross-hair must not outlive the press that set it.
  fakes.screen.pixel = RgbColor(1, 2, 3);
  QTest::mousePress(Swatch(), Qt::LeftButton, {}, QPoint(10, 12));
  ASSERT_EQ(ScreenCursor(), Qt::CrossCursor);
  Qt::CursorShape whileOpen = Qt::CrossCursor;
  ASSERT_TRUE(RightPress([&](QMenu* menu) {
    whileOpen = ScreenCursor();
    Close(menu);
  }));
  EXPECT_EQ(whileOpen, Qt::BitmapCursor);
  EXPECT_EQ(ScreenCursor(), Qt::BitmapCursor);
  EXPECT_TRUE(fakes.screen.readAt.empty());
  while (QGuiApplication::overrideCursor()) QGuiApplication::restoreOverrideCursor();
}

}  // namespace
}  // namespace picker::testing
