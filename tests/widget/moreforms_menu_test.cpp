// The longer copy menu (Shift with the right press): the further forms that apply to the
// colour, then the colours taken in this session under their heading, newest first, each
// before a small swatch of itself; the notice counts what can be chosen.
#include <QImage>

#include "support/copymenu_fixture.h"

namespace picker::testing {
namespace {

constexpr TColor kGreen = RgbColor(0x2A, 0x7F, 0x3C);  // no CSS name
constexpr TColor kCoral = RgbColor(0xFF, 0x7F, 0x50);  // CSS "coral"
constexpr TColor kBlue = RgbColor(0x10, 0x20, 0xF0);   // red and blue far apart

std::string LongerNotice(int items) {
  return "Copy menu with more forms and the colours taken, " + std::to_string(items) +
         " items; Down and Enter copy one";
}

class LongerMenuTest : public CopyMenuTest {
 protected:
  bool ShiftRightPress(const std::function<void(QMenu*)>& onMenu) {
    const QPoint at(10, 12);
    const bool opened = WhileShown<QMenu>(
        [&] { QTest::mousePress(Swatch(), Qt::RightButton, Qt::ShiftModifier, at); }, onMenu);
    QTest::mouseRelease(Swatch(), Qt::RightButton, Qt::ShiftModifier, at);
    return opened;
  }
  // The items a user can choose, in menu order, by their captions.
  static Texts Choosable(const QMenu* menu) {
    Texts texts;
    for (const QAction* item : menu->actions()) {
      if (item->isEnabled() && !item->isSeparator()) texts.push_back(item->text().toStdString());
    }
    return texts;
  }
  // Every caption after the separators' last one: the heading and the colours taken.
  static Texts TakenSection(const QMenu* menu) {
    Texts texts;
    for (const QAction* item : menu->actions()) {
      if (item->isSeparator()) {
        texts.clear();
      } else {
        texts.push_back(item->text().toStdString());
      }
    }
    return texts;
  }
  // The captions of the longer menu as it opens now, and the notice it gave.
  struct Opened {
    Texts choosable, taken;
    std::string notice;
  };
  Opened OpenAndClose() {
    Opened opened;
    EXPECT_TRUE(ShiftRightPress([&](QMenu* menu) {
      EXPECT_TRUE(QTest::qWaitFor([&] { return Announced().rfind("Copy menu", 0) == 0; }, 2000));
      opened = {Choosable(menu), TakenSection(menu), Announced()};
      Close(menu);
    }));
    return opened;
  }
  QWidget* Cells() const { return Named<QWidget>(form.get(), "SGCells"); }
};

TEST_F(LongerMenuTest, NoticeCountsTheItemsThatCanBeChosen) {
  struct Case {
    const char* name;
    std::vector<TColor> taken;  // in the order taken; the last is the current colour
    int items;  // six forms, the further ones that apply, the contrasts, the colours
    Texts section;
  } cases[] = {
      {"white, nothing taken: six, seven further forms, on white and black",
       {},
       15,
       {"No colours taken yet"}},
      {"a colour without a CSS name: six further forms, none taken before it",
       {kGreen},
       15,
       {"Colours taken:", "#2A7F3C, near sea green"}},
      {"coral, two taken: on the colour before it too",
       {kGreen, kCoral},
       18,
       {"Colours taken:", "#FF7F50, coral", "#2A7F3C, near sea green"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (TColor colour : c.taken) TakeFromScreen(colour);
    const Opened opened = OpenAndClose();
    EXPECT_EQ(opened.notice, LongerNotice(c.items));
    EXPECT_EQ(opened.choosable.size(), static_cast<std::size_t>(c.items));
    EXPECT_EQ(opened.taken, c.section);
    for (const std::string& caption : opened.choosable) EXPECT_FALSE(caption.empty());
  }
}

// Down past the forms reaches the newest colour, never the heading above it; choosing a
// colour makes it current and copies nothing.
TEST_F(LongerMenuTest, HeadingIsPassedOverAndAColourChosenBecomesCurrent) {
  TakeFromScreen(kCoral);
  TakeFromScreen(kGreen);  // current: six further forms, three contrasts, the heading, green
  ASSERT_TRUE(ShiftRightPress(Choose(6 + 6 + 3)));
  EXPECT_EQ(Edit("leWord")->Text(), std::to_string(kGreen));
  EXPECT_TRUE(fakes.clipboard.texts.empty());
  // The heading under the pointer: a click on it chooses nothing and leaves the menu open.
  ASSERT_TRUE(ShiftRightPress([&](QMenu* menu) {
    QAction* heading = nullptr;
    for (QAction* item : menu->actions()) {
      if (item->text() == "Colours taken:") heading = item;
    }
    ASSERT_NE(heading, nullptr);
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(heading).center());
    QApplication::processEvents();
    EXPECT_TRUE(menu->isVisible());
    Close(menu);
  }));
  EXPECT_EQ(Edit("leWord")->Text(), std::to_string(kGreen));
  EXPECT_EQ(SwatchColour(), kGreen);
}

// Under the further forms, the current colour against the colour taken before it, white
// and black; choosing one copies its ratio and says so.
TEST_F(LongerMenuTest, ContrastLinesAgainstTheColourBeforeWhiteAndBlack) {
  TakeFromScreen(kCoral);
  TakeFromScreen(kGreen);
  const Opened opened = OpenAndClose();
  const Texts contrasts(opened.choosable.begin() + 12, opened.choosable.begin() + 15);
  // Green as text: on coral 2.00 (below every level), on white 5.00, on black 4.19.
  EXPECT_EQ(contrasts,
            (Texts{"Against #FF7F50: 2.00:1 \u00B7 Lc 23", "Against white: 5.00:1 AA \u00B7 Lc 74",
                   "Against black: 4.19:1 AA large \u00B7 Lc -27"}));
  ASSERT_TRUE(ShiftRightPress(Choose(6 + 6 + 2)));
  ASSERT_EQ(fakes.clipboard.texts.size(), 1u);
  EXPECT_EQ(fakes.clipboard.texts.back(), "4.19:1");
  EXPECT_TRUE(QTest::qWaitFor([&] { return Announced() == "Copied 4.19:1"; }, 2000));
  EXPECT_EQ(Edit("leWord")->Text(), std::to_string(kGreen));
}

// The small swatch before a colour taken shows that colour, channel for channel.
TEST_F(LongerMenuTest, TakenColoursSwatchShowsItsOwnColour) {
  TakeFromScreen(kBlue);
  ASSERT_TRUE(ShiftRightPress([&](QMenu* menu) {
    QAction* blue = menu->actions().back();
    ASSERT_EQ(blue->text().toStdString().substr(0, 8), "#1020F0,");
    const QRect r = menu->actionGeometry(blue);
    const QImage shown = OnScreen(menu);
    // The swatch's middle: 5 pixels in, 12 square, centred on the item's height.
    const QRgb middle = shown.pixel(r.left() + 5 + 6, r.top() + r.height() / 2);
    EXPECT_EQ(middle & 0xFFFFFF, qRgb(0x10, 0x20, 0xF0) & 0xFFFFFF);
    Close(menu);
  }));
}

// A drag across the palette offers one colour, where it ends, not every cell it passes.
TEST_F(LongerMenuTest, PaletteDragJoinsTheColoursTakenOnceWhereItEnds) {
  TakeFromScreen(kGreen);
  TakeFromScreen(kCoral);
  ShowPalette();
  const auto centre = [](int c) { return QPoint(6 * c + 3, 3); };
  QTest::mousePress(Cells(), Qt::LeftButton, {}, centre(0));
  for (int c = 1; c <= 8; ++c) {
    SendMouse(Cells(), QEvent::MouseMove, centre(c), Qt::NoButton, Qt::LeftButton);
    QTest::qWait(20);
  }
  QTest::mouseRelease(Cells(), Qt::LeftButton, {}, centre(8));
  ASSERT_EQ(Edit("leWord")->Text(), std::to_string(RgbColor(51, 102, 0)));  // cell 8
  EXPECT_EQ(OpenAndClose().taken, (Texts{"Colours taken:", "#336600, near dark green",
                                         "#FF7F50, coral", "#2A7F3C, near sea green"}));
}

}  // namespace
}  // namespace picker::testing
