// What the About window shows: the program's and the system's texts, the icon, and the
// controls by which tests and assistive tools find them.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QPainter>
#include <algorithm>
#include <string>
#include <vector>

#include "about/iconpixels.h"
#include "about/programicon.h"
#include "buildtexts.h"
#include "infoform_fixture.h"
#include "widgets/clicklabel.h"

namespace picker::testing {
namespace {

TEST_F(InfoFormTest, ShowsTheProgramsAndTheSystemsTexts) {
  const std::string ownPath = QCoreApplication::applicationFilePath().toStdString();
  const struct {
    const char* name;
    std::string program;
    std::string exeName, version, caption;
  } cases[] = {
      {"StampedProgram", ownPath, QFileInfo(Q(ownPath)).fileName().toStdString(),
       std::string("Ver.") + PICKER_EXPECTED_FILE_VERSION,
       std::string("infoform_test Ver.") + PICKER_EXPECTED_FILE_VERSION + " - InfoForm"},
      {"MissingProgramFile", kProgram, "my.tool.exe", "Ver.", "my Ver. - InfoForm"},
      {"MarkupLikeName", "/opt/<i>x&amp;.exe", "<i>x&amp;.exe", "Ver.",
       "<i>x&amp; Ver. - InfoForm"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Open(c.program);
    EXPECT_EQ(Text("LblExeName"), c.exeName);
    EXPECT_EQ(Label("LblExeName")->textFormat(), Qt::PlainText);
    EXPECT_EQ(Text("LblExeVersion"), c.version);
    EXPECT_EQ(Text("lblComment"), PICKER_CREDIT);
    EXPECT_EQ(Text("LblLaunchOnDesktop"), "Create Shortcut into \"Desktop\"");
    EXPECT_EQ(Text("LblOpenFolderIn"), "Open Folder This Program in");
    EXPECT_EQ(Text("lblURL"), PICKER_HOME_PAGE);
    EXPECT_EQ(Text("lblMail"), PICKER_MAIL);
    EXPECT_EQ(Text("LblOsVersion"),
              "Windows XP Professional Microsoft Service Pack 2 (Build 2600)");
    EXPECT_EQ(Text("LblMemPhys"), "free physical memory:1,234,567KB/8,000,000KB");
    // The caption describes the program file the window was given.
    EXPECT_EQ(form->windowTitle().toStdString(), c.caption);
  }
}

TEST_F(InfoFormTest, EveryWindowAsksTheSystemAfresh) {
  Open();
  system.os = "Microsoft Windows";
  system.memory = "free physical memory:1KB/2KB";
  Open();
  EXPECT_EQ(Text("LblOsVersion"), "Windows");
  EXPECT_EQ(Text("LblMemPhys"), "free physical memory:1KB/2KB");
}

TEST_F(InfoFormTest, ControlsAreNamedAndSitOnThePanel) {
  Open();
  EXPECT_EQ(form->objectName(), "InfoForm");
  // The white panel is the window's only child and holds every other control.
  const QList<QWidget*> children = form->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
  ASSERT_EQ(children.size(), 1);
  EXPECT_EQ(children.front(), Panel());
  std::vector<std::string> names{"AppIcon"};
  names.insert(names.end(), std::begin(kLabelNames), std::end(kLabelNames));
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    EXPECT_EQ(form->findChildren<QLabel*>(Q(name)).size(), 1);
    QLabel* control = Label(name.c_str());
    EXPECT_EQ(control->parentWidget(), Panel());
    // The five links react to a click and take the focus by Tab only (for assistive
    // technology); nothing else does either.
    const bool link =
        std::find(std::begin(kLinkNames), std::end(kLinkNames), name) != std::end(kLinkNames);
    EXPECT_EQ(qobject_cast<ClickLabel*>(control) != nullptr, link);
    EXPECT_EQ(control->focusPolicy(), link ? Qt::TabFocus : Qt::NoFocus);
  }
  EXPECT_EQ(Panel()->findChildren<QWidget*>().size(), static_cast<qsizetype>(names.size()));
}

TEST_F(InfoFormTest, IconIsTheProgramsAt32Pixels) {
  QApplication::setWindowIcon(QIcon());
  OpenShown();
  // The built-in icon, drawn from the icon's corner: the pixels rendered for the icon
  // theme at 32 pixels.
  const QImage rendered = QImage(QStringLiteral(PICKER_ICON_DIR "/32x32/" PICKER_APP_ID ".png"))
                              .convertToFormat(QImage::Format_ARGB32_Premultiplied);
  ASSERT_EQ(rendered.size(), QSize(32, 32));
  EXPECT_EQ(Label("AppIcon")->size(), QSize(32, 32));
  const QImage shown = form->grab(AreaOf("AppIcon")).toImage();
  ASSERT_EQ(shown.size(), QSize(32, 32));
  // The shown icon lies on white: compare it with the rendered one laid on white.
  QImage onWhite(32, 32, QImage::Format_ARGB32_Premultiplied);
  onWhite.fill(Qt::white);
  QPainter(&onWhite).drawImage(0, 0, rendered);
  int differing = 0;
  for (int y = 0; y < 32; ++y) {
    for (int x = 0; x < 32; ++x) {
      if (shown.pixelColor(x, y).rgb() != onWhite.pixelColor(x, y).rgb()) ++differing;
    }
  }
  EXPECT_EQ(differing, 0);

  // The application's icon wins once the program has set one.
  QPixmap red(32, 32);
  red.fill(Qt::red);
  QApplication::setWindowIcon(QIcon(red));
  OpenShown();
  const QImage redShown = form->grab(AreaOf("AppIcon")).toImage();
  for (const QPoint& p : {QPoint(0, 0), QPoint(16, 16), QPoint(31, 31)}) {
    EXPECT_EQ(redShown.pixelColor(p), QColor(Qt::red)) << p.x() << "," << p.y();
  }
  QApplication::setWindowIcon(QIcon());
}

// The compiled-in pixels are the icon as rendered for the icon theme, at every size the
// program's icon offers.
TEST(ProgramIconTest, PixelsAreTheRenderedIcons) {
  std::vector<int> sizes;
  for (const picker::IconPixels& icon : picker::ProgramIconPixels()) {
    SCOPED_TRACE(icon.size);
    sizes.push_back(icon.size);
    const QString png =
        QStringLiteral(PICKER_ICON_DIR "/%1x%1/" PICKER_APP_ID ".png").arg(icon.size);
    const QImage rendered = QImage(png).convertToFormat(QImage::Format_ARGB32);
    ASSERT_EQ(rendered.size(), QSize(icon.size, icon.size)) << png.toStdString();
    int differing = 0;
    for (int y = 0; y < icon.size; ++y) {
      for (int x = 0; x < icon.size; ++x) {
        if (rendered.pixel(x, y) != icon.pixels[y * icon.size + x]) ++differing;
      }
    }
    EXPECT_EQ(differing, 0);
  }
  EXPECT_EQ(sizes, (std::vector<int>{16, 32, 48, 64, 128}));
  std::vector<int> offered;
  for (const QSize& size : picker::ProgramIcon().availableSizes()) offered.push_back(size.width());
  std::sort(offered.begin(), offered.end());
  EXPECT_EQ(offered, sizes);
}

}  // namespace
}  // namespace picker::testing
