// What the About window's links do: the shell's requests, the desktop shortcut and its
// failures; and that a click anywhere else does nothing.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <cerrno>
#include <map>
#include <string>
#include <system_error>
#include <vector>

#include "buildtexts.h"
#include "infoform_fixture.h"

namespace picker::testing {
namespace {

// "Label : value" lines of lnkinfo's report on a shortcut file.
std::map<std::string, std::string> LnkInfo(const QString& file) {
  // Runs the external lnkinfo tool and parses its standard output. If the tool is missing, takes
  // over 60 seconds or exits non-zero, the failure is recorded without aborting the test and an
  // empty map goes back, so callers must cope with absent labels.
  QProcess lnkinfo;
  lnkinfo.start(QStringLiteral("lnkinfo"), {file});
  if (!lnkinfo.waitForFinished(60000) || lnkinfo.exitCode() != 0) {
    ADD_FAILURE() << "lnkinfo failed: " << lnkinfo.readAllStandardError().toStdString();
    return {};
  }
  std::map<std::string, std::string> fields;
  for (const QString& line : QString::fromUtf8(lnkinfo.readAllStandardOutput()).split('\n')) {
    // Only the first colon splits a line, so a value that holds colons itself stays whole. Lines
    // without one, such as headings and blanks, are skipped, and a label that occurs twice keeps
    // its last value.
    const qsizetype colon = line.indexOf(':');
    if (colon < 0) continue;
    fields[line.left(colon).trimmed().toStdString()] = line.mid(colon + 1).trimmed().toStdString();
  }
  return fields;
}

// Folders and hidden entries count too, so a stray item of either kind breaks a comparison with
// the expected list.
QStringList FilesIn(const QString& folder) {
  return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
}

TEST_F(InfoFormTest, ClicksOnPlainLabelsAndTheWhiteAreaDoNothing) {
  QTemporaryDir desktop;
  // A real, writable desktop folder: a shortcut made by a wrong click would succeed and show up in
  // the listing below.
  fakes.shell.desktop = desktop.path().toStdString();
  OpenShown();
  // The application icon and the four labels that are not in kLinkNames.
  for (const char* name :
       {"AppIcon", "LblExeVersion", "lblComment", "LblOsVersion", "LblMemPhys"}) {
    SCOPED_TRACE(name);
    Click(name);
  }
  // The point must not be (0, 0), because Click takes a null point to mean the widget's centre.
  Click(Panel(), {3, 3});
  Click(form.get(), {form->width() - 2, form->height() - 2});
  EXPECT_TRUE(form->isVisible());
  EXPECT_TRUE(fakes.shell.opened.empty());
  EXPECT_TRUE(fakes.shell.properties.empty());
  EXPECT_TRUE(FilesIn(desktop.path()).isEmpty());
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
    // The fakes outlive each window, so requests from the previous case must be dropped before the
    // exact comparisons.
    fakes.shell.opened.clear();
    fakes.shell.properties.clear();
    OpenShown(c.program);
    Click("lblURL");
    Click("lblMail");
    Click("LblOpenFolderIn");
    Click("LblExeName");
    // The requests are compared in click order. The file name goes into the mail subject
    // unescaped, and the folder keeps its final slash: "/home/a b/my.tool v2.exe" gives "/home/a
    // b/", and "/picker" gives "/".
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

// Each link does its own action and no other: the shortcut is written only by its label,
// the folder opened only by its own.
TEST_F(InfoFormTest, EachLinkDoesOnlyItsOwnAction) {
  const std::string mail =
      std::string("mailto:") + PICKER_MAIL + "?subject=from [my.tool.exe] user";
  const struct {
    const char* link;
    std::vector<std::string> opened, properties;
    QStringList desktopFiles;
  } cases[] = {
      {"lblURL", {PICKER_HOME_PAGE}, {}, {}},
      {"lblMail", {mail}, {}, {}},
      {"LblExeName", {}, {kProgram}, {}},
      {"LblOpenFolderIn", {"/opt/picker tools/"}, {}, {}},
      {"LblLaunchOnDesktop", {}, {}, {"my.tool.lnk"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.link);
    // A new folder for each link, so the shortcut from one case cannot be counted in another.
    QTemporaryDir desktop;
    fakes.shell.desktop = desktop.path().toStdString();
    fakes.shell.opened.clear();
    fakes.shell.properties.clear();
    OpenShown();
    Click(c.link);
    EXPECT_EQ(fakes.shell.opened, c.opened);
    EXPECT_EQ(fakes.shell.properties, c.properties);
    // For the four links with no desktop files this expects an empty folder, which catches a
    // shortcut written by the wrong link.
    EXPECT_EQ(FilesIn(desktop.path()), c.desktopFiles);
    EXPECT_TRUE(form->isVisible());
  }
  EXPECT_TRUE(errors.empty());
}

TEST_F(InfoFormTest, DoubleClickOnALinkActsOnce) {
  OpenShown("/opt/tools/picker");
  // Press, release, double click, release: what the platform delivers.
  for (const char* link : {"lblURL", "lblMail", "LblOpenFolderIn", "LblExeName"}) {
    QTest::mousePress(Label(link), Qt::LeftButton);
    QTest::mouseRelease(Label(link), Qt::LeftButton);
    QTest::mouseDClick(Label(link), Qt::LeftButton);
    QTest::mouseRelease(Label(link), Qt::LeftButton);
  }
  // One entry per link: a second action on the double click would add a duplicate and break the
  // equality.
  EXPECT_EQ(fakes.shell.opened, (std::vector<std::string>{PICKER_HOME_PAGE,
                                                          std::string("mailto:") + PICKER_MAIL +
                                                              "?subject=from [picker] user",
                                                          "/opt/tools/"}));
  EXPECT_EQ(fakes.shell.properties, std::vector<std::string>{"/opt/tools/picker"});
  EXPECT_TRUE(errors.empty());
}

// The shortcut's name drops only the last extension of the file name, so "my.tool.exe" becomes
// "my.tool.lnk", and a dot in the folder, as in "/opt/x.d/picker", cuts nothing. The working
// directory has no final slash except at the root.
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
    // The same folder spelled without and with a final slash. The second pass finds the first
    // pass's shortcut in place, so it also shows that an existing file is no obstacle and that no
    // second one appears beside it.
    for (const std::string& folder :
         {desktop.path().toStdString(), desktop.path().toStdString() + "/"}) {
      fakes.shell.desktop = folder;
      OpenShown(c.program);
      Click("LblLaunchOnDesktop");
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
  // O_EXCL makes the call fail if the name exists already, so the unlink below can only remove a
  // file made here.
  const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0600);
  if (fd >= 0) {
    ::close(fd);
    ::unlink(file.c_str());
    // The folder is no use for the failure case if it accepts files, so the test fails, though it
    // runs on.
    ADD_FAILURE() << folder << " takes new files";
    return {};
  }
  // errno is read straight after the failed open, before another call can change it.
  return std::generic_category().message(errno);
}

TEST_F(InfoFormTest, ShortcutFailureIsReportedAndTheWindowStays) {
  QTemporaryDir scratch;
  QFile plainFile(scratch.filePath("not-a-folder"));
  // The file must exist on disk, or the "Not a directory" case would meet a missing path instead.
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
    // The fixture's reporter appends to this list, and each case expects exactly one message.
    errors.clear();
    fakes.shell.desktop = c.desktop;
    OpenShown();
    Click("LblLaunchOnDesktop");
    EXPECT_EQ(errors, std::vector<std::string>{c.message});
    EXPECT_TRUE(form->isVisible());
  }
  // The missing desktop folder must not be created to make room for the shortcut.
  EXPECT_FALSE(QFileInfo::exists(scratch.filePath("gone")));
  // An empty desktop path joined with "/my.tool.lnk" would land in the root folder.
  EXPECT_FALSE(QFileInfo::exists("/my.tool.lnk"));
  // The plain file is still there and no partly written shortcut lies beside it.
  EXPECT_EQ(FilesIn(scratch.path()), QStringList{"not-a-folder"});
}

}  // namespace
}  // namespace picker::testing
