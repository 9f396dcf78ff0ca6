#include "about/infoform.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QFontInfo>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <cerrno>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "about/core/infolayout.h"
#include "about/core/infotexts.h"
#include "about/iconpixels.h"
#include "about/programicon.h"
#include "buildtexts.h"
#include "picker/application.h"
#include "support/fake_services.h"
#include "widgets/clicklabel.h"

namespace picker::testing {
namespace {

constexpr char kProgram[] = "/opt/picker tools/my.tool.exe";  // no such file: no version

class FakeSystemInfo : public SystemInfo {
 public:
  std::string OsVersionText() override { return os; }
  std::string PhysicalMemoryText() override { return memory; }
  std::string os = "Microsoft Windows XP Professional Microsoft Service Pack 2 (Build 2600)";
  std::string memory = "free physical memory:1,234,567KB/8,000,000KB";
};

// Asks the window manager nothing, and fails when asked to hide the entry.
class FailingTaskbar : public FakeTaskbar {
 public:
  void SetSkipTaskbar(QWidget* window, bool skip) override {
    FakeTaskbar::SetSkipTaskbar(window, skip);
    if (skip) throw Exception("taskbar unavailable");
  }
};

PickerApplication& App() {
  return *static_cast<PickerApplication*>(qApp);
}

QString Q(const std::string& text) {
  return QString::fromStdString(text);
}

// "Label : value" lines of lnkinfo's report on a shortcut file.
std::map<std::string, std::string> LnkInfo(const QString& file) {
  QProcess lnkinfo;
  lnkinfo.start(QStringLiteral("lnkinfo"), {file});
  if (!lnkinfo.waitForFinished(60000) || lnkinfo.exitCode() != 0) {
    ADD_FAILURE() << "lnkinfo failed: " << lnkinfo.readAllStandardError().toStdString();
    return {};
  }
  std::map<std::string, std::string> fields;
  for (const QString& line : QString::fromUtf8(lnkinfo.readAllStandardOutput()).split('\n')) {
    const qsizetype colon = line.indexOf(':');
    if (colon < 0) continue;
    fields[line.left(colon).trimmed().toStdString()] = line.mid(colon + 1).trimmed().toStdString();
  }
  return fields;
}

class InfoFormTest : public ::testing::Test {
 protected:
  void SetUp() override {
    App().SetErrorReporter([this](const std::string& message) { errors.push_back(message); });
    mainWindow = std::make_unique<QWidget>();
    mainWindow->setObjectName("MainForm");
  }
  void TearDown() override {
    form.reset();
    mainWindow.reset();
    App().SetErrorReporter([](const std::string& message) {
      ADD_FAILURE() << "error reported outside a test: " << message;
    });
  }

  TInfoForm& Open(const std::string& program = kProgram) {
    form = std::make_unique<TInfoForm>(fakes.services, system, program, mainWindow.get());
    return *form;
  }
  TInfoForm& OpenShown(const std::string& program = kProgram) {
    Open(program);
    form->show();
    form->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(form.get()));
    return *form;
  }
  QLabel* Label(const char* name) { return form->findChild<QLabel*>(name); }
  void Click(QWidget* widget, QPoint at = {}) {
    QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier,
                      at.isNull() ? widget->rect().center() : at);
  }

  FakeServices fakes;
  FakeSystemInfo system;
  std::unique_ptr<QWidget> mainWindow;
  std::unique_ptr<TInfoForm> form;
  std::vector<std::string> errors;
};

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
    EXPECT_EQ(form->LblExeName->text().toStdString(), c.exeName);
    EXPECT_EQ(form->LblExeName->textFormat(), Qt::PlainText);
    EXPECT_EQ(form->LblExeVersion->text().toStdString(), c.version);
    EXPECT_EQ(form->lblComment->text(), PICKER_CREDIT);
    EXPECT_EQ(form->LblLaunchOnDesktop->text(), "Create Shortcut into \"Desktop\"");
    EXPECT_EQ(form->LblOpenFolderIn->text(), "Open Folder This Program in");
    EXPECT_EQ(form->lblURL->text(), PICKER_HOME_PAGE);
    EXPECT_EQ(form->lblMail->text(), PICKER_MAIL);
    EXPECT_EQ(form->LblOsVersion->text(),
              "Windows XP Professional Microsoft Service Pack 2 (Build 2600)");
    EXPECT_EQ(form->LblMemPhys->text(), "free physical memory:1,234,567KB/8,000,000KB");
    // The caption describes the program file the window was given.
    EXPECT_EQ(form->windowTitle().toStdString(), c.caption);
  }
}

TEST_F(InfoFormTest, EveryWindowAsksTheSystemAfresh) {
  Open();
  system.os = "Microsoft Windows";
  system.memory = "free physical memory:1KB/2KB";
  Open();
  EXPECT_EQ(form->LblOsVersion->text(), "Windows");
  EXPECT_EQ(form->LblMemPhys->text(), "free physical memory:1KB/2KB");
}

TEST_F(InfoFormTest, ControlsAreNamedAndSitOnThePanel) {
  Open();
  EXPECT_EQ(form->objectName(), "InfoForm");
  ASSERT_EQ(form->findChild<QFrame*>("PnlBack"), form->PnlBack);
  EXPECT_EQ(form->PnlBack->parentWidget(), form.get());
  const std::pair<const char*, QLabel*> controls[] = {
      {"AppIcon", form->AppIcon},
      {"LblExeName", form->LblExeName},
      {"LblExeVersion", form->LblExeVersion},
      {"lblComment", form->lblComment},
      {"LblLaunchOnDesktop", form->LblLaunchOnDesktop},
      {"LblOpenFolderIn", form->LblOpenFolderIn},
      {"lblURL", form->lblURL},
      {"lblMail", form->lblMail},
      {"LblOsVersion", form->LblOsVersion},
      {"LblMemPhys", form->LblMemPhys},
  };
  for (const auto& [name, control] : controls) {
    SCOPED_TRACE(name);
    EXPECT_EQ(Label(name), control);
    EXPECT_EQ(control->parentWidget(), form->PnlBack);
    // The links take the focus by Tab only (for assistive technology), nothing else does.
    const bool link = qobject_cast<ClickLabel*>(control) != nullptr;
    EXPECT_EQ(control->focusPolicy(), link ? Qt::TabFocus : Qt::NoFocus);
  }
}

TEST_F(InfoFormTest, IconIsTheProgramsAt32Pixels) {
  QApplication::setWindowIcon(QIcon());
  Open();
  const QPixmap builtIn = form->AppIcon->pixmap();
  ASSERT_FALSE(builtIn.isNull()) << "the built-in icon did not load";
  EXPECT_EQ(builtIn.size(), QSize(32, 32));
  EXPECT_EQ(form->AppIcon->size(), QSize(32, 32));

  // The application's icon wins once the program has set one.
  QPixmap red(32, 32);
  red.fill(Qt::red);
  QApplication::setWindowIcon(QIcon(red));
  Open();
  EXPECT_EQ(form->AppIcon->pixmap().toImage().pixelColor(16, 16), QColor(Qt::red));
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

TEST_F(InfoFormTest, FontsColoursAndCursors) {
  OpenShown();
  const QColor maroon(128, 0, 0), navy(0, 0, 128);
  const struct {
    const char* name;
    int pixelSize;
    bool underline;
    QColor colour;  // invalid: the window's text colour
    bool hand;
  } cases[] = {
      {"LblExeName", 27, false, {}, true},         {"LblExeVersion", 13, false, {}, false},
      {"lblComment", 13, false, {}, false},        {"LblLaunchOnDesktop", 13, true, maroon, true},
      {"LblOpenFolderIn", 13, true, maroon, true}, {"lblURL", 13, true, navy, true},
      {"lblMail", 13, true, navy, true},           {"LblOsVersion", 13, false, {}, false},
      {"LblMemPhys", 13, false, {}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    QLabel* label = Label(c.name);
    ASSERT_NE(label, nullptr);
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
    EXPECT_EQ(label->testAttribute(Qt::WA_SetCursor), c.hand);
    if (c.hand) {
      EXPECT_EQ(label->cursor().shape(), Qt::PointingHandCursor);
    }
  }
  EXPECT_FALSE(Label("AppIcon")->testAttribute(Qt::WA_SetCursor));
  EXPECT_EQ(QFontInfo(form->font()).pixelSize(), 13);

  // White wherever no label draws: the window's corner and the panel's margin.
  const QImage image = form->grab().toImage();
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
    } labels[] = {{"LblExeName", scheme.drawn},          {"LblExeVersion", scheme.drawn},
                  {"lblComment", scheme.drawn},          {"LblOsVersion", scheme.drawn},
                  {"LblMemPhys", scheme.drawn},          {"lblURL", QColor(0, 0, 128)},
                  {"LblOpenFolderIn", QColor(128, 0, 0)}};
    for (const auto& l : labels) {
      SCOPED_TRACE(l.name);
      QLabel* label = Label(l.name);
      ASSERT_NE(label, nullptr);
      EXPECT_EQ(label->palette().color(QPalette::WindowText), l.colour);
      // As the user sees it: the label's darkest pixel is its text colour, on white.
      QColor darkest(Qt::white);
      const QRect area = label->geometry().translated(form->PnlBack->pos());
      for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
          const QColor c = image.pixelColor(x, y);
          if (c.lightness() < darkest.lightness()) darkest = c;
        }
      }
      EXPECT_EQ(darkest, l.colour);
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
      QWidget* control;
      int left, top;  // designed, in the panel's client area
    } places[] = {
        {form->AppIcon, 8, 8},
        {form->LblExeName, 56, 8},
        {form->LblExeVersion, 56, 40},
        {form->lblComment, 56, 56},
        {form->LblLaunchOnDesktop, 56, 80},
        {form->LblOpenFolderIn, 56, 96},
        {form->lblURL, 8, 128},
        {form->lblMail, 8, 144},
        {form->LblOsVersion, 8, 168},
        {form->LblMemPhys, 8, 184},
    };
    int right = 0, bottom = 0;
    for (const auto& p : places) {
      SCOPED_TRACE(p.control->objectName().toStdString());
      // Inside the 10-pixel border, moved 2 pixels right and down.
      EXPECT_EQ(p.control->pos(), QPoint(10 + p.left + 2, 10 + p.top + 2));
      if (p.control != form->AppIcon) {
        EXPECT_EQ(p.control->size(), p.control->sizeHint());
      }
      right = std::max(right, p.left + p.control->width());
      bottom = std::max(bottom, p.top + p.control->height());
    }
    const QSize fitted(right - 8 + 40, bottom - 8 + 40);
    EXPECT_EQ(form->PnlBack->geometry(), QRect(QPoint(0, 0), fitted));
    EXPECT_EQ(form->size(), fitted);
    EXPECT_EQ(form->minimumSize(), fitted);
    EXPECT_EQ(form->maximumSize(), fitted);
    if (program == longName) {
      // The name is the widest line, so it decides the width.
      EXPECT_EQ(fitted.width(), 56 + form->LblExeName->width() - 8 + 40);
    }
  }
  EXPECT_FALSE(form->windowFlags() & Qt::WindowMinimizeButtonHint);
  EXPECT_FALSE(form->windowFlags() & Qt::WindowMaximizeButtonHint);
  EXPECT_TRUE(form->windowFlags() & Qt::WindowCloseButtonHint);
}

// The test's screen is a work area of 1000 x 700 whose corner lies at (300, 200)
// (tests/support/offscreen-work-area.json): the window is placed by the area's size alone,
// as if its corner were at (0, 0).
TEST_F(InfoFormTest, CentredByTheWorkAreasSizeAlone) {
  ASSERT_EQ(QGuiApplication::primaryScreen()->availableGeometry(), QRect(300, 200, 1000, 700));
  Open();
  const QSize outer = form->frameGeometry().size();
  EXPECT_EQ(form->pos(), QPoint((1000 - outer.width()) / 2, (700 - outer.height()) / 2));

  // A window wider and taller than the work area lands left of and above its corner.
  QWidget big;
  big.resize(1007, 709);
  FakeFrames noFrame;
  CenterOnWorkArea(&big, noFrame);
  EXPECT_EQ(big.pos(), QPoint(-3, -4));
}

TEST_F(InfoFormTest, CentredByTheFrameTheWindowManagerTells) {
  const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
  QWidget form;
  form.resize(241, 225);
  // Frame 1 left, 3 right, 20 top, 2 bottom: the outer size is 245 x 247, and the
  // client area lies 1 right of and 20 below the frame's corner.
  FakeFrames frames;
  frames.extents = FrameExtents{1, 3, 20, 2};
  CenterOnWorkArea(&form, frames);
  EXPECT_EQ(form.geometry().topLeft(),
            QPoint((available.width() - 245) / 2 + 1, (available.height() - 247) / 2 + 20));
  EXPECT_EQ(form.size(), QSize(241, 225));
}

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

TEST_F(InfoFormTest, ClicksOnPlainLabelsAndTheWhiteAreaDoNothing) {
  OpenShown();
  for (const char* name :
       {"AppIcon", "LblExeVersion", "lblComment", "LblOsVersion", "LblMemPhys"}) {
    SCOPED_TRACE(name);
    Click(Label(name));
  }
  Click(form->PnlBack, {3, 3});
  Click(form.get(), {form->width() - 2, form->height() - 2});
  EXPECT_TRUE(form->isVisible());
  EXPECT_TRUE(fakes.shell.opened.empty());
  EXPECT_TRUE(fakes.shell.properties.empty());
  EXPECT_TRUE(errors.empty());
}

TEST_F(InfoFormTest, LinksAskTheShell) {
  const struct {
    const char* name;
    std::string program, fileName, folder;
  } cases[] = {
      {"Plain", "/opt/tools/picker", "picker", "/opt/tools/"},
      {"BlanksAndDots", "/home/a b/my.tool v2.exe", "my.tool v2.exe", "/home/a b/"},
      {"BracketsQuotesSemicolon", "/o/[x] it's \"q\";rm -rf ~.exe", "[x] it's \"q\";rm -rf ~.exe",
       "/o/"},
      {"ProgramAtRoot", "/picker", "picker", "/"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    fakes.shell.opened.clear();
    fakes.shell.properties.clear();
    OpenShown(c.program);
    Click(form->lblURL);
    Click(form->lblMail);
    Click(form->LblOpenFolderIn);
    Click(form->LblExeName);
    EXPECT_EQ(fakes.shell.opened,
              (std::vector<std::string>{
                  PICKER_HOME_PAGE,
                  std::string("mailto:") + PICKER_MAIL + "?subject=from [" + c.fileName + "] user",
                  c.folder}));
    EXPECT_EQ(fakes.shell.properties, std::vector<std::string>{c.program});
    EXPECT_TRUE(form->isVisible());
  }
  EXPECT_TRUE(errors.empty());
}

TEST_F(InfoFormTest, DoubleClickOnALinkActsOnce) {
  OpenShown();
  // Press, release, double click, release: what the platform delivers.
  for (QLabel* link : {form->lblURL, form->lblMail, form->LblOpenFolderIn, form->LblExeName}) {
    QTest::mousePress(link, Qt::LeftButton);
    QTest::mouseRelease(link, Qt::LeftButton);
    QTest::mouseDClick(link, Qt::LeftButton);
    QTest::mouseRelease(link, Qt::LeftButton);
  }
  EXPECT_EQ(fakes.shell.opened.size(), 3u);
  EXPECT_EQ(fakes.shell.properties.size(), 1u);
  EXPECT_TRUE(errors.empty());
}

TEST_F(InfoFormTest, FolderAndShortcutHandlersIgnoreOtherSenders) {
  QTemporaryDir desktop;
  fakes.shell.desktop = desktop.path().toStdString();
  Open();
  for (QObject* other :
       std::initializer_list<QObject*>{form->lblURL, form->LblExeName, form.get(), nullptr}) {
    form->LblLaunchOnStartupClick(other);
    form->LblOpenStartupClick(other);
  }
  // The two handlers swapped: each acts only for its own label.
  form->LblLaunchOnStartupClick(form->LblOpenFolderIn);
  form->LblOpenStartupClick(form->LblLaunchOnDesktop);
  EXPECT_TRUE(fakes.shell.opened.empty());
  EXPECT_TRUE(QDir(desktop.path()).isEmpty());
}

TEST_F(InfoFormTest, ShortcutLandsOnTheDesktopAndReadsBack) {
  const struct {
    const char* name;
    std::string program, lnkName, workingDir;
  } cases[] = {
      {"DottedName", "/opt/picker tools/my.tool.exe", "my.tool.lnk", "/opt/picker tools"},
      {"NoExtension", "/usr/bin/picker", "picker.lnk", "/usr/bin"},
      {"ProgramAtRoot", "/picker.bin", "picker.lnk", "/"},
      {"DottedProgramFolder", "/opt/x.d/picker", "picker.lnk", "/opt/x.d"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    QTemporaryDir desktop;
    for (const std::string& folder :
         {desktop.path().toStdString(), desktop.path().toStdString() + "/"}) {
      fakes.shell.desktop = folder;
      OpenShown(c.program);
      Click(form->LblLaunchOnDesktop);
      const QString file = desktop.filePath(Q(c.lnkName));
      EXPECT_EQ(QDir(desktop.path()).entryList(QDir::Files | QDir::Hidden),
                QStringList{Q(c.lnkName)});
      const auto info = LnkInfo(file);
      EXPECT_EQ(info.count("Local path") ? info.at("Local path") : "<none>", c.program);
      EXPECT_EQ(info.count("Working directory") ? info.at("Working directory") : "<none>",
                c.workingDir);
      EXPECT_EQ(info.count("Command line arguments") ? info.at("Command line arguments") : "<none>",
                "/starup");
      EXPECT_TRUE(form->isVisible());
    }
  }
  EXPECT_TRUE(errors.empty());
}

// Why this system refuses a new file in `folder` (as root, /proc/self answers otherwise
// than it does for a user).
std::string RefusalToCreateIn(const std::string& folder) {
  const std::string file = folder + "/.picker-test-probe";
  const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0600);
  if (fd >= 0) {
    ::close(fd);
    ::unlink(file.c_str());
    ADD_FAILURE() << folder << " takes new files";
    return {};
  }
  return std::generic_category().message(errno);
}

TEST_F(InfoFormTest, ShortcutFailureIsReportedAndTheWindowStays) {
  QTemporaryDir scratch;
  QFile plainFile(scratch.filePath("not-a-folder"));
  ASSERT_TRUE(plainFile.open(QIODevice::WriteOnly));
  plainFile.close();
  const std::string gone = scratch.filePath("gone").toStdString();
  const std::string file = plainFile.fileName().toStdString();
  const struct {
    const char* name;
    std::string desktop;
    std::string message;
  } cases[] = {
      {"DesktopNotLocated", "", "The desktop folder cannot be located, so no shortcut was created"},
      {"MissingDesktop", gone,
       "Cannot save the shortcut \"" + gone + "/my.tool.lnk\": No such file or directory"},
      {"DesktopIsAFile", file,
       "Cannot save the shortcut \"" + file + "/my.tool.lnk\": Not a directory"},
      {"UnwritableDesktop", "/proc/self",
       "Cannot save the shortcut \"/proc/self/my.tool.lnk\": " + RefusalToCreateIn("/proc/self")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    errors.clear();
    fakes.shell.desktop = c.desktop;
    OpenShown();
    Click(form->LblLaunchOnDesktop);
    EXPECT_EQ(errors, std::vector<std::string>{c.message});
    EXPECT_TRUE(form->isVisible());
  }
  EXPECT_FALSE(QFileInfo::exists(scratch.filePath("gone")));
  EXPECT_FALSE(QFileInfo::exists("/my.tool.lnk"));
  EXPECT_EQ(QDir(scratch.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
            QStringList{"not-a-folder"});
}

// Shows the About window through `show`, runs `whileOpen` once it is the active modal
// window, then closes it with a key press. A window still open after a generous bound is
// closed by force and reported.
void RunModal(const std::function<void()>& show, const std::function<void(TInfoForm*)>& whileOpen) {
  QTimer driver;
  driver.setSingleShot(true);
  QObject::connect(&driver, &QTimer::timeout, [&whileOpen] {
    ASSERT_TRUE(
        QTest::qWaitFor([] { return QApplication::activeModalWidget() != nullptr; }, 30000));
    auto* form = qobject_cast<TInfoForm*>(QApplication::activeModalWidget());
    ASSERT_NE(form, nullptr);
    whileOpen(form);
    QTest::keyClick(form, Qt::Key_Q);
  });
  QTimer guard;
  guard.setSingleShot(true);
  QObject::connect(&guard, &QTimer::timeout, [] {
    if (auto* stuck = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
      ADD_FAILURE() << "the About window stayed open";
      stuck->reject();
    }
  });
  driver.start(0);
  guard.start(60000);
  show();
}

// A click that, like a user's, passes the application's modal blocking.
void ClickThroughTheWindowSystem(QWidget* widget) {
  QWindow* window = widget->window()->windowHandle();
  ASSERT_NE(window, nullptr);
  QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier,
                    widget->mapTo(widget->window(), widget->rect().center()));
}

TEST_F(InfoFormTest, ShownModallyTaskbarHiddenAndFreedAfterwards) {
  auto* button = new QPushButton("x", mainWindow.get());
  int presses = 0;
  QObject::connect(button, &QPushButton::clicked, [&presses] { ++presses; });
  mainWindow->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(mainWindow.get()));

  std::vector<QPointer<TInfoForm>> shown;
  for (int showing = 0; showing < 2; ++showing) {
    SCOPED_TRACE(showing);
    fakes.taskbar.calls.clear();
    RunModal([&] { ShowInfoForm(fakes.services, mainWindow.get()); },
             [&](TInfoForm* form) {
               shown.push_back(form);
               EXPECT_EQ(form->parentWidget(), mainWindow.get());
               EXPECT_NE(form->windowModality(), Qt::NonModal);
               EXPECT_EQ(fakes.taskbar.calls,
                         (std::vector<std::pair<QWidget*, bool>>{{mainWindow.get(), true}}));
               ClickThroughTheWindowSystem(button);  // the main window takes no input
             });
    EXPECT_EQ(fakes.taskbar.calls, (std::vector<std::pair<QWidget*, bool>>{
                                       {mainWindow.get(), true}, {mainWindow.get(), false}}));
    EXPECT_TRUE(mainWindow->findChildren<TInfoForm*>().isEmpty());
  }
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_TRUE(shown[0].isNull());
  EXPECT_TRUE(shown[1].isNull());
  EXPECT_EQ(presses, 0);
  ClickThroughTheWindowSystem(button);
  EXPECT_EQ(presses, 1);
  EXPECT_TRUE(errors.empty());
}

TEST_F(InfoFormTest, FailureWhileShowingIsReportedAndTheWindowStillFreed) {
  FailingTaskbar taskbar;
  Services services{fakes.confiner, fakes.screen, fakes.clipboard,  fakes.shell,
                    taskbar,        fakes.frames, fakes.pickPointer};
  mainWindow->show();
  QPointer<TInfoForm> shown;
  RunModal([&] { ShowInfoForm(services, mainWindow.get()); },
           [&](TInfoForm* form) { shown = form; });
  EXPECT_EQ(errors, std::vector<std::string>{"taskbar unavailable"});
  EXPECT_TRUE(shown.isNull());
  // The entry is given back even though hiding it failed half-way.
  EXPECT_EQ(taskbar.calls, (std::vector<std::pair<QWidget*, bool>>{{mainWindow.get(), true},
                                                                   {mainWindow.get(), false}}));
}

}  // namespace
}  // namespace picker::testing
