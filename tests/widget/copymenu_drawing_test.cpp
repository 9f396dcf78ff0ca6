// How the copy menu measures and draws its items: as wide as the caption as shown (without
// its hot-key markers) and the margin, the text on the button face or in the highlight.
#include <QImage>
#include <QPainter>

#include "support/copymenu_fixture.h"

namespace picker::testing {
namespace {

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
    const QImage shot = OnScreen(menu);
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

}  // namespace
}  // namespace picker::testing
