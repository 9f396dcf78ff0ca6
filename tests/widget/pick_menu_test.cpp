// The swatch: picking a screen colour with the left button, and the copy menu that the
// right button opens.
#include <QAction>
#include <QApplication>
#include <QImage>
#include <QMenu>
#include <QMessageBox>
#include <QPainter>
#include <QProxyStyle>
#include <QStyleOptionMenuItem>
#include <QTimer>
#include <functional>

#include "colour/colortexts.h"
#include "picker/application.h"
#include "picker/widgets/colourswatch.h"
#include "picker/widgets/paintbox.h"
#include "support/mainform_fixture.h"
#include "widgets/programfile.h"

namespace picker::testing {
namespace {

constexpr TColor kOrange = RgbColor(255, 127, 0);  // 32767: hue 30, saturation and value 100
const Texts kOrangeFields{"30", "100", "100", "255", "127", "0", "32767"};
const Texts kStartFields{"0", "0", "0", "0", "0", "0", "16777215"};
// The copy menu's items are named after the forms they copy, in menu order.
const char* const kFormNames[] = {"Channels",           "Colour constant", "RGB call",
                                  "TColor constructor", "TColor cast",     "HTML colour"};
const std::string kMenuNotice = "Copy menu, 6 items; Down and Enter copy one";

Qt::CursorShape ScreenCursor() {
  const QCursor* cursor = QGuiApplication::overrideCursor();
  return cursor ? cursor->shape() : Qt::BitmapCursor;  // BitmapCursor: none set
}

// Counts the paint events a widget receives.
class PaintCounter : public QObject {
 public:
  explicit PaintCounter(QWidget* widget) { widget->installEventFilter(this); }
  int count = 0;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) ++count;
    return false;
  }
};

// Runs `action` with the first popup or modal widget of type T that shows up while
// `trigger` runs (the menu and the message box block `trigger` until they close).
template <typename T>
bool WhileShown(const std::function<void()>& trigger, const std::function<void(T*)>& action) {
  bool seen = false;
  QTimer poll;
  poll.setInterval(5);
  QObject::connect(&poll, &QTimer::timeout, [&] {
    QWidget* shown = QApplication::activePopupWidget();
    if (!shown) shown = QApplication::activeModalWidget();
    if (auto* widget = qobject_cast<T*>(shown); widget && widget->isVisible()) {
      poll.stop();
      seen = true;
      action(widget);
    }
  });
  poll.start();
  trigger();
  poll.stop();
  return seen;
}

// Mouse input through the window, as the display delivers it: the toolkit routes a
// release to the widget that took the press and makes double clicks from the timing.
class PickTest : public MainFormTest {
 protected:
  void TearDown() override {
    while (QGuiApplication::overrideCursor()) QGuiApplication::restoreOverrideCursor();
    MainFormTest::TearDown();
  }
  QPoint InWindow(QPoint onSwatch) const { return Swatch()->pos() + onSwatch; }
  void Press(Qt::MouseButton button, QPoint windowPoint) {
    QTest::mousePress(form->windowHandle(), button, {}, windowPoint);
  }
  void Release(Qt::MouseButton button, QPoint windowPoint) {
    QTest::mouseRelease(form->windowHandle(), button, {}, windowPoint);
  }
  // Whether the hue-saturation field's marker on the top row is centred on column `x`:
  // its arms from x - 8 to x - 4 and from x + 4 to x + 8 black, the pixels beyond not.
  bool FieldMarkerCentredOn(int x) const {
    const QImage field = Box("pbHS")->grab().toImage();
    const auto black = [&](int at) { return (field.pixel(at, 0) & 0xFFFFFF) == 0; };
    return black(x - 8) && black(x - 4) && black(x + 4) && black(x + 8) && !black(x - 9) &&
           !black(x + 9);
  }
};

TEST_F(PickTest, LeftPressShowsTheCrossAndTheReleaseTakesThePixelUnderThePointer) {
  ShowPalette();
  PaintCounter hueSat(Box("pbHS")), value(Box("pbV"));
  fakes.screen.cursor = QPoint(700, 400);
  fakes.screen.pixel = kOrange;

  Press(Qt::LeftButton, InWindow(QPoint(5, 6)));
  EXPECT_EQ(ScreenCursor(), Qt::CrossCursor);
  EXPECT_EQ(FieldTexts(), kStartFields);  // nothing read at the press
  EXPECT_TRUE(fakes.screen.readAt.empty());

  Release(Qt::LeftButton, InWindow(QPoint(30, 40)));
  EXPECT_EQ(ScreenCursor(), Qt::BitmapCursor);
  // The pointer's position now, not the release event's point.
  EXPECT_EQ(fakes.screen.readAt, (std::vector<QPoint>{QPoint(700, 400)}));
  EXPECT_EQ(FieldTexts(), kOrangeFields);
  EXPECT_EQ(SwatchColour(), kOrange);
  // Hue 29.88 from 255, 127, 0 (not the 30 that H shows): the field's marker is centred
  // on column 14, at the top.
  EXPECT_EQ(FieldMarker(), "hue 30 degrees, saturation 100 percent");
  EXPECT_TRUE(FieldMarkerCentredOn(14));
  EXPECT_FALSE(FieldMarkerCentredOn(15));
  EXPECT_GE(hueSat.count, 1);
  EXPECT_GE(value.count, 1);
}

TEST_F(PickTest, ReleaseOutsideTheSwatchStillReachesIt) {
  fakes.screen.cursor = QPoint(3, 4);
  fakes.screen.pixel = kOrange;
  Press(Qt::LeftButton, InWindow(QPoint(5, 5)));
  // Released over a field of the window: the swatch keeps the pointer from the press on.
  Release(Qt::LeftButton, Edit("leH")->geometry().center());
  EXPECT_EQ(FieldTexts(), kOrangeFields);
  EXPECT_EQ(ScreenCursor(), Qt::BitmapCursor);
}

TEST_F(PickTest, FailedReadKeepsTheColourAndRestoresTheCursor) {
  TakeFromScreen(kOrange);
  fakes.screen.pixel = std::nullopt;
  Press(Qt::LeftButton, InWindow(QPoint(5, 5)));
  Release(Qt::LeftButton, InWindow(QPoint(5, 5)));
  EXPECT_EQ(fakes.screen.readAt.size(), 1u);
  EXPECT_EQ(FieldTexts(), kOrangeFields);
  EXPECT_EQ(SwatchColour(), kOrange);
  EXPECT_EQ(ScreenCursor(), Qt::BitmapCursor);
}

TEST_F(PickTest, RightAndMiddleReleasesChangeNothingTheCursorIncluded) {
  fakes.screen.pixel = kOrange;
  Press(Qt::LeftButton, InWindow(QPoint(5, 5)));
  SendMouse(Swatch(), QEvent::MouseButtonRelease, QPoint(5, 5), Qt::RightButton, Qt::LeftButton);
  SendMouse(Swatch(), QEvent::MouseButtonRelease, QPoint(5, 5), Qt::MiddleButton, Qt::LeftButton);
  EXPECT_EQ(ScreenCursor(), Qt::CrossCursor);
  EXPECT_TRUE(fakes.screen.readAt.empty());
  EXPECT_EQ(FieldTexts(), kStartFields);
  Release(Qt::LeftButton, InWindow(QPoint(5, 5)));
  EXPECT_EQ(ScreenCursor(), Qt::BitmapCursor);

  // A middle click neither starts a pick nor opens anything.
  QTest::mouseClick(form->windowHandle(), Qt::MiddleButton, {}, InWindow(QPoint(5, 5)));
  EXPECT_EQ(ScreenCursor(), Qt::BitmapCursor);
  EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
  EXPECT_EQ(fakes.screen.readAt.size(), 1u);
}

TEST_F(PickTest, EveryClickOfADoubleClickPicks) {
  fakes.screen.pixel = kOrange;
  QTest::mouseDClick(form->windowHandle(), Qt::LeftButton, {}, InWindow(QPoint(5, 5)));
  EXPECT_EQ(fakes.screen.readAt.size(), 2u);
  EXPECT_EQ(ScreenCursor(), Qt::BitmapCursor);
}

TEST_F(PickTest, PressesWithoutTheirReleaseLeaveOneCursorToRestore) {
  fakes.screen.pixel = kOrange;
  SendMouse(Swatch(), QEvent::MouseButtonPress, QPoint(5, 5), Qt::LeftButton, Qt::LeftButton);
  SendMouse(Swatch(), QEvent::MouseButtonPress, QPoint(5, 5), Qt::LeftButton, Qt::LeftButton);
  SendMouse(Swatch(), QEvent::MouseButtonRelease, QPoint(5, 5), Qt::LeftButton, Qt::NoButton);
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST_F(PickTest, UnreadableScreenIsToldInAMessageBox) {
  // A screen reader that reports the display's refusal through the window's notice.
  class Refusing : public FakeScreen {
   public:
    void SetUnavailableNotice(Notice n) override { notice = std::move(n); }
    Notice notice;
  } refusing;
  Services services{fakes.confiner, refusing,      fakes.clipboard,
                    fakes.shell,    fakes.taskbar, fakes.frames};
  TMainForm other(services);
  ASSERT_TRUE(refusing.notice);
  QString title, text;
  const bool shown = WhileShown<QMessageBox>([&] { refusing.notice("No screen here."); },
                                             [&](QMessageBox* box) {
                                               title = box->windowTitle();
                                               text = box->text();
                                               box->accept();
                                             });
  EXPECT_TRUE(shown);
  EXPECT_EQ(title.toStdString(), ApplicationTitleText());
  EXPECT_EQ(text, "No screen here.");
}

class CopyMenuTest : public MainFormTest {
 protected:
  // Colours that differ from each other and from the style's own menu colours.
  void UseDistinctPalette() {
    saved_ = QGuiApplication::palette();
    QPalette palette = *saved_;
    palette.setColor(QPalette::Button, QColor(0xC0, 0xE0, 0xD0));
    palette.setColor(QPalette::Window, QColor(0xF0, 0xF0, 0xF0));
    palette.setColor(QPalette::Base, QColor(0xFF, 0xFF, 0xFF));
    palette.setColor(QPalette::WindowText, QColor(0x20, 0x10, 0x40));
    palette.setColor(QPalette::Highlight, QColor(0x10, 0x50, 0xA0));
    palette.setColor(QPalette::HighlightedText, QColor(0xFF, 0xF0, 0x80));
    QApplication::setPalette(palette);
  }
  void TearDown() override {
    MainFormTest::TearDown();
    if (saved_) QApplication::setPalette(*saved_);
  }
  std::optional<QPalette> saved_;

  // The items, in menu order.
  std::vector<QAction*> Items() const {
    std::vector<QAction*> items;
    for (const char* name : kFormNames) items.push_back(CopyItem(name));
    return items;
  }
  Texts Captions() const {
    Texts texts;
    for (QAction* item : Items()) texts.push_back(item->text().toStdString());
    return texts;
  }
  // A right press on the swatch at `at`; `onMenu` runs while the menu is open. Returns
  // whether the menu opened.
  bool RightPress(const std::function<void(QMenu*)>& onMenu, QPoint at = QPoint(10, 12)) {
    const bool opened =
        WhileShown<QMenu>([&] { QTest::mousePress(Swatch(), Qt::RightButton, {}, at); }, onMenu);
    QTest::mouseRelease(Swatch(), Qt::RightButton, {}, at);
    return opened;
  }
  static void Close(QMenu* menu) { QTest::keyClick(menu, Qt::Key_Escape); }
  // Chooses the item at `index` (0-based) with the keyboard.
  static std::function<void(QMenu*)> Choose(int index) {
    return [index](QMenu* menu) {
      for (int i = 0; i <= index; ++i) QTest::keyClick(menu, Qt::Key_Down);
      QTest::keyClick(menu, Qt::Key_Return);
    };
  }
  static Texts TextsOf(TColor color) {
    const auto texts = ColorToTexts(color);
    return Texts(texts.begin(), texts.end());
  }
  // An ordinary item with `caption`, as the menu describes it to its style.
  QStyleOptionMenuItem ItemOption(const QString& caption, QRect rect, bool selected) const {
    QStyleOptionMenuItem option;
    option.initFrom(CopyMenu());
    option.menuItemType = QStyleOptionMenuItem::Normal;
    option.text = caption;
    option.rect = rect;
    option.font = CopyMenu()->font();
    option.fontMetrics = QFontMetrics(option.font);
    if (selected) option.state |= QStyle::State_Selected;
    return option;
  }
  int TextWidth(const QString& text) const {
    return QFontMetrics(form->font()).horizontalAdvance(text);
  }
};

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

// A caption is measured (and drawn) as the menu shows it: without its hot-key markers.
TEST_F(CopyMenuTest, CaptionsAreMeasuredWithoutHotKeyMarkers) {
  ASSERT_TRUE(RightPress(Close));
  struct Case {
    const char* caption;
    const char* shown;
  } cases[] = {
      {"&R=255,G=128,B=000", "R=255,G=128,B=000"},
      {"RGB(&  0,  0,  0);", "RGB(  0,  0,  0);"},
      {"a&&b", "a&b"},
      {"&&&x", "&x"},
      {"#FF8000;&", "#FF8000;"},
  };
  // After a text wider than the style's own proposal, so that the text decides the width.
  const QString wide = QStringLiteral("RGB(255,255,255); ");
  for (const Case& c : cases) {
    const QStyleOptionMenuItem option = ItemOption(wide + c.caption, QRect(), false);
    const QSize proposal = QApplication::style()->sizeFromContents(QStyle::CT_MenuItem, &option,
                                                                   QSize(0, 17), CopyMenu());
    ASSERT_LT(proposal.width(), TextWidth(wide));
    const QSize measured = CopyMenu()->style()->sizeFromContents(QStyle::CT_MenuItem, &option,
                                                                 QSize(0, 17), CopyMenu());
    EXPECT_EQ(measured.width(), TextWidth(wide + c.shown) + 5) << c.caption;
  }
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

TEST_F(CopyMenuTest, MeasureWidensToTheTextButNeverNarrowsNorChangesTheHeight) {
  ASSERT_TRUE(RightPress(Close));
  const QString caption = CopyItem("RGB call")->text();
  ASSERT_EQ(caption, "RGB(255,255,255);");
  const int needed = TextWidth(caption) + 5;
  const QStyleOptionMenuItem option = ItemOption(caption, QRect(), false);
  // The proposal is the application style's for the contents' size; it grows with them.
  const auto proposal = [&](int contents) {
    return QApplication::style()->sizeFromContents(QStyle::CT_MenuItem, &option,
                                                   QSize(contents, 17), CopyMenu());
  };
  ASSERT_LT(proposal(0).width(), needed);
  ASSERT_GT(proposal(needed + 40).width(), needed);
  for (int contents : {0, needed - 1, needed, needed + 40}) {
    SCOPED_TRACE(contents);
    const QSize measured = CopyMenu()->style()->sizeFromContents(QStyle::CT_MenuItem, &option,
                                                                 QSize(contents, 17), CopyMenu());
    EXPECT_EQ(measured.width(), std::max(needed, proposal(contents).width()));
    EXPECT_EQ(measured.height(), proposal(contents).height());
  }
}

TEST_F(CopyMenuTest, OpenMenuIsAsWideAsItsTextsAndAsTheStylesOwnItems) {
  // The same six items in an ordinary menu give the style's own proposal.
  TakeFromScreen(RgbColor(12, 11, 10));
  QMenu plain(form.get());
  for (const std::string& text : TextsOf(RgbColor(12, 11, 10))) {
    plain.addAction(QString::fromStdString(text));
  }
  plain.ensurePolished();
  plain.adjustSize();
  ASSERT_TRUE(RightPress([&](QMenu* menu) {
    for (int i = 0; i < 6; ++i) {
      SCOPED_TRACE(i + 1);
      const QRect ours = menu->actionGeometry(Items()[i]);
      const QRect theirs = plain.actionGeometry(plain.actions()[i]);
      EXPECT_GE(ours.width(), TextWidth(Items()[i]->text()) + 5);
      EXPECT_GE(ours.width(), theirs.width());
      EXPECT_EQ(ours.height(), theirs.height());
    }
    Close(menu);
  }));
}

// The pixels of one drawn item: background, margin and the text's extent.
struct DrawnItem {
  QRgb background;
  bool marginClear = true;   // nothing but background left of the 5-pixel margin
  bool outsideClear = true;  // nothing drawn outside the item's rectangle
  int inkLeft = -1, inkRight = -1, inkTop = -1, inkBottom = -1;
  bool inkOfColour = false;  // some text pixel has exactly the text colour
};

TEST_F(CopyMenuTest, DrawPaintsTheTextOnTheButtonFaceOrInTheHighlight) {
  UseDistinctPalette();
  ASSERT_TRUE(RightPress(Close));
  const QPalette palette = QGuiApplication::palette();
  const QRect rect(10, 4, 160, 22);
  const QString text = CopyItem("Channels")->text();
  for (bool selected : {false, true}) {
    SCOPED_TRACE(selected ? "highlighted" : "plain");
    const QRgb back =
        palette.color(selected ? QPalette::Highlight : QPalette::Button).rgb() & 0xFFFFFF;
    const QRgb ink =
        palette.color(selected ? QPalette::HighlightedText : QPalette::WindowText).rgb() & 0xFFFFFF;
    const QRgb outside = 0x00FF00;
    QImage image(200, 40, QImage::Format_RGB32);
    image.fill(outside);
    {
      QPainter painter(&image);
      const QStyleOptionMenuItem option = ItemOption(text, rect, selected);
      CopyMenu()->style()->drawControl(QStyle::CE_MenuItem, &option, &painter, CopyMenu());
    }
    DrawnItem d{back};
    for (int y = 0; y < image.height(); ++y) {
      for (int x = 0; x < image.width(); ++x) {
        const QRgb p = image.pixel(x, y) & 0xFFFFFF;
        if (!rect.contains(x, y)) {
          d.outsideClear &= p == outside;
          continue;
        }
        if (p == back) continue;
        if (x < rect.left() + 5) d.marginClear = false;
        if (p == ink) d.inkOfColour = true;
        if (d.inkLeft < 0 || x < d.inkLeft) d.inkLeft = x;
        d.inkRight = std::max(d.inkRight, x);
        if (d.inkTop < 0) d.inkTop = y;
        d.inkBottom = y;
      }
    }
    EXPECT_EQ(image.pixel(rect.left(), rect.top()) & 0xFFFFFF, back);
    EXPECT_EQ(image.pixel(rect.right(), rect.bottom()) & 0xFFFFFF, back);
    EXPECT_TRUE(d.outsideClear);
    EXPECT_TRUE(d.marginClear);
    EXPECT_TRUE(d.inkOfColour);
    ASSERT_GE(d.inkLeft, 0) << "no text drawn";
    EXPECT_LE(d.inkLeft, rect.left() + 5 + 2);  // the first character's own side bearing
    EXPECT_LE(d.inkRight, rect.left() + 5 + TextWidth(text));
    // One line, centred: the ink's distances to the top and to the bottom differ by the
    // font's ascent and descent only.
    EXPECT_LT(d.inkBottom - d.inkTop, QFontMetrics(form->font()).height());
    const int above = d.inkTop - rect.top();
    const int below = rect.bottom() - d.inkBottom;
    EXPECT_LE(std::abs(above - below), QFontMetrics(form->font()).descent() + 2);
  }
}

TEST_F(CopyMenuTest, OpenMenuShowsTheHighlightedItemInTheHighlightColours) {
  UseDistinctPalette();
  const QPalette palette = QGuiApplication::palette();
  ASSERT_TRUE(RightPress([&](QMenu* menu) {
    menu->setActiveAction(CopyItem("Colour constant"));
    const QImage shot = menu->grab().toImage();
    auto backgroundOf = [&](QAction* item) {
      const QRect r = menu->actionGeometry(item);
      return shot.pixel(r.left() + 1, r.top() + 1) & 0xFFFFFF;
    };
    EXPECT_EQ(backgroundOf(CopyItem("Colour constant")),
              palette.color(QPalette::Highlight).rgb() & 0xFFFFFF);
    for (QAction* item : {CopyItem("Channels"), CopyItem("RGB call"), CopyItem("HTML colour")}) {
      EXPECT_EQ(backgroundOf(item), palette.color(QPalette::Button).rgb() & 0xFFFFFF)
          << item->objectName().toStdString();
    }
    Close(menu);
  }));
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
