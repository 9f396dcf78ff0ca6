// How the About window looks: fonts, colours, underlines and cursors, the white panel
// under any colour scheme, and the panel fitted around its labels.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFontInfo>
#include <QFrame>
#include <QImage>
#include <QLabel>
#include <algorithm>
#include <string>

#include "infoform_fixture.h"

namespace picker::testing {
namespace {

const QColor kMaroon(128, 0, 0), kNavy(0, 0, 128);

// The darkest pixel of `area` in `image`: on white, a label's text colour.
QColor DarkestIn(const QImage& image, const QRect& area) {
  QColor darkest(Qt::white);
  for (int y = area.top(); y <= area.bottom(); ++y) {
    for (int x = area.left(); x <= area.right(); ++x) {
      const QColor c = image.pixelColor(x, y);
      if (c.lightness() < darkest.lightness()) darkest = c;
    }
  }
  return darkest;
}

// Whether some row of `area` is drawn (not white) along nearly its whole width, as an
// underline is and a line of letters, with its gaps, never is.
bool HasUnderline(const QImage& image, const QRect& area) {
  for (int y = area.top(); y <= area.bottom(); ++y) {
    int drawn = 0;
    for (int x = area.left(); x <= area.right(); ++x) {
      if (image.pixelColor(x, y) != QColor(Qt::white)) ++drawn;
    }
    if (drawn * 10 >= area.width() * 9) return true;
  }
  return false;
}

TEST_F(InfoFormTest, FontsColoursAndCursors) {
  OpenShown();
  const struct {
    const char* name;
    int pixelSize;
    bool underline;
    QColor colour;  // invalid: the window's text colour
    bool hand;
  } cases[] = {
      {"LblExeName", 27, false, {}, true},          {"LblExeVersion", 13, false, {}, false},
      {"lblComment", 13, false, {}, false},         {"LblLaunchOnDesktop", 13, true, kMaroon, true},
      {"LblOpenFolderIn", 13, true, kMaroon, true}, {"lblURL", 13, true, kNavy, true},
      {"lblMail", 13, true, kNavy, true},           {"LblOsVersion", 13, false, {}, false},
      {"LblMemPhys", 13, false, {}, false},
  };
  const QImage image = form->grab().toImage();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    QLabel* label = Label(c.name);
    const QFontInfo font(label->font());
    // Arial, matched by fontconfig to its metric twin.
    EXPECT_EQ(label->font().family(), "Arial");
    EXPECT_EQ(font.family(), "Liberation Sans");
    EXPECT_EQ(font.pixelSize(), c.pixelSize);
    EXPECT_EQ(font.underline(), c.underline);
    EXPECT_FALSE(font.bold());
    const QColor expected =
        c.colour.isValid() ? c.colour : form->palette().color(QPalette::WindowText);
    EXPECT_EQ(label->palette().color(QPalette::WindowText), expected);
    // As drawn: the text in its colour, the links underlined and the rest not.
    EXPECT_EQ(DarkestIn(image, AreaOf(c.name)), expected);
    EXPECT_EQ(HasUnderline(image, AreaOf(c.name)), c.underline);
    EXPECT_EQ(label->testAttribute(Qt::WA_SetCursor), c.hand);
    if (c.hand) {
      EXPECT_EQ(label->cursor().shape(), Qt::PointingHandCursor);
    }
  }
  EXPECT_FALSE(Label("AppIcon")->testAttribute(Qt::WA_SetCursor));
  EXPECT_EQ(QFontInfo(form->font()).pixelSize(), 13);

  // White wherever no label draws: the window's corner and the panel's margin.
  for (const QPoint& p : {QPoint(0, 0), QPoint(5, 5), QPoint(form->width() - 1, form->height() - 1),
                          QPoint(15, form->height() / 2)}) {
    EXPECT_EQ(image.pixelColor(p), QColor(Qt::white)) << p.x() << "," << p.y();
  }
}

// Under a scheme whose text colour is light the panel stays white and its texts turn
// dark; a scheme with dark text keeps its own. The links keep their fixed colours.
TEST_F(InfoFormTest, TextsReadOnTheWhitePanelUnderAnyScheme) {
  // The application's palette comes back however the test ends.
  const struct PaletteRestorer {
    QPalette kept = QApplication::palette();
    ~PaletteRestorer() { QApplication::setPalette(kept); }
  } restorer;
  const QPalette& before = restorer.kept;
  const struct {
    const char* name;
    QColor windowText, window;
    QColor drawn;
  } schemes[] = {
      {"Darker", QColor(0xFF, 0xFF, 0xFF), QColor(0x22, 0x20, 0x20), QColor(0, 0, 0)},
      {"LightGreyText", QColor(0xE7, 0xE4, 0xE0), QColor(0x30, 0x30, 0x30), QColor(0, 0, 0)},
      {"DarkGreyText", QColor(0x30, 0x30, 0x30), QColor(0xEF, 0xEF, 0xEF),
       QColor(0x30, 0x30, 0x30)},
  };
  for (const auto& scheme : schemes) {
    SCOPED_TRACE(scheme.name);
    QPalette palette = before;
    palette.setColor(QPalette::WindowText, scheme.windowText);
    palette.setColor(QPalette::Text, scheme.windowText);
    palette.setColor(QPalette::Window, scheme.window);
    palette.setColor(QPalette::Base, scheme.window);
    QApplication::setPalette(palette);
    OpenShown();
    const QImage image = form->grab().toImage();
    EXPECT_EQ(image.pixelColor(0, 0), QColor(Qt::white));
    const struct {
      const char* name;
      QColor colour;
    } labels[] = {{"LblExeName", scheme.drawn},
                  {"LblExeVersion", scheme.drawn},
                  {"lblComment", scheme.drawn},
                  {"LblOsVersion", scheme.drawn},
                  {"LblMemPhys", scheme.drawn},
                  {"lblURL", kNavy},
                  {"lblMail", kNavy},
                  {"LblOpenFolderIn", kMaroon},
                  {"LblLaunchOnDesktop", kMaroon}};
    for (const auto& l : labels) {
      SCOPED_TRACE(l.name);
      EXPECT_EQ(Label(l.name)->palette().color(QPalette::WindowText), l.colour);
      // As the user sees it: the label's darkest pixel is its text colour, on white.
      EXPECT_EQ(DarkestIn(image, AreaOf(l.name)), l.colour);
    }
    form.reset();
  }
}

TEST_F(InfoFormTest, PanelFitsTheLabelsTwentyPixelsAround) {
  const std::string longName = "/opt/" + std::string(60, 'w') + ".exe";
  for (const std::string& program : {std::string(kProgram), longName}) {
    SCOPED_TRACE(program);
    Open(program);
    const struct {
      const char* name;
      int left, top;  // designed, in the panel's client area
    } places[] = {
        {"AppIcon", 8, 8},
        {"LblExeName", 56, 8},
        {"LblExeVersion", 56, 40},
        {"lblComment", 56, 56},
        {"LblLaunchOnDesktop", 56, 80},
        {"LblOpenFolderIn", 56, 96},
        {"lblURL", 8, 128},
        {"lblMail", 8, 144},
        {"LblOsVersion", 8, 168},
        {"LblMemPhys", 8, 184},
    };
    int right = 0, bottom = 0;
    for (const auto& p : places) {
      SCOPED_TRACE(p.name);
      QLabel* control = Label(p.name);
      // Inside the 10-pixel border, moved 2 pixels right and down.
      EXPECT_EQ(control->pos(), QPoint(10 + p.left + 2, 10 + p.top + 2));
      if (std::string(p.name) != "AppIcon") {
        EXPECT_EQ(control->size(), control->sizeHint());
      }
      right = std::max(right, p.left + control->width());
      bottom = std::max(bottom, p.top + control->height());
    }
    const QSize fitted(right - 8 + 40, bottom - 8 + 40);
    EXPECT_EQ(Panel()->geometry(), QRect(QPoint(0, 0), fitted));
    EXPECT_EQ(form->size(), fitted);
    EXPECT_EQ(form->minimumSize(), fitted);
    EXPECT_EQ(form->maximumSize(), fitted);
    if (program == longName) {
      // The name is the widest line, so it decides the width.
      EXPECT_EQ(fitted.width(), 56 + Label("LblExeName")->width() - 8 + 40);
    }
  }
  EXPECT_FALSE(form->windowFlags() & Qt::WindowMinimizeButtonHint);
  EXPECT_FALSE(form->windowFlags() & Qt::WindowMaximizeButtonHint);
  EXPECT_TRUE(form->windowFlags() & Qt::WindowCloseButtonHint);
}

}  // namespace
}  // namespace picker::testing
