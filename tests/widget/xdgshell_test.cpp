// The desktop's shell against stand-ins: an opener placed first on PATH that writes down
// its arguments, and a file manager on the private session bus the test runs in.
#include "platform/freedesktop/xdgshell.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QObject>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>
#include <csignal>
#include <string>
#include <vector>

#include "about/core/infotexts.h"
#include "platform/core/fileuri.h"

namespace picker {
namespace {

constexpr int kBound = 30000;  // ms; a generous bound for a stand-in to answer

QString Q(const std::string& text) {
  return QString::fromStdString(text);
}

// Sets an environment variable for the lifetime of the object.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const QByteArray& value)
      : name_(name), had_(qEnvironmentVariableIsSet(name)), old_(qgetenv(name)) {
    qputenv(name, value);
  }
  ~ScopedEnv() {
    if (had_) {
      qputenv(name_, old_);
    } else {
      qunsetenv(name_);
    }
  }

 private:
  const char* name_;
  bool had_;
  QByteArray old_;
};

// An `xdg-open` first on PATH that writes its arguments, one a line, and the folder it
// was started in, then renames the record into place so it is never read half-written.
class FakeOpener {
 public:
  FakeOpener() : path_("PATH", (bin_.path() + ":" + qgetenv("PATH")).toLocal8Bit()) {
    QFile script(bin_.filePath("xdg-open"));
    EXPECT_TRUE(script.open(QIODevice::WriteOnly));
    script.write(
        "#!/bin/sh\n"
        "log=\"$PICKER_TEST_OPENER_LOG\"\n"
        "{ pwd; printf '%s\\n' \"$@\"; } > \"$log.part\" && mv \"$log.part\" \"$log\"\n");
    script.close();
    script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  }

  // Lines the opener wrote: the folder it started in, then one per argument.
  std::vector<std::string> Wait() {
    if (!QTest::qWaitFor([this] { return QFile::exists(pending_); }, kBound)) {
      ADD_FAILURE() << "the opener was not started";
      return {};
    }
    QFile file(pending_);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    std::vector<std::string> lines;
    for (const QByteArray& line : file.readAll().split('\n')) lines.push_back(line.toStdString());
    if (!lines.empty() && lines.back().empty()) lines.pop_back();
    return lines;
  }
  // Starts `open` with the log variable set for exactly this call.
  template <typename Open>
  std::vector<std::string> Run(Open open) {
    const QString log = records_.filePath(QString::number(++calls_));
    {
      const ScopedEnv logEnv("PICKER_TEST_OPENER_LOG", log.toLocal8Bit());
      open();
    }
    pending_ = log;
    return Wait();
  }

 private:
  QTemporaryDir bin_, records_;
  ScopedEnv path_;
  QString pending_;
  int calls_ = 0;
};

TEST(XdgShellTest, MailRequestReachesTheOpenerAsOneUnchangedArgument) {
  FakeOpener opener;
  XdgShell shell;
  const char* names[] = {
      "picker",
      "my tool.exe",
      "[x] (y) {z}.exe",
      "it's \"quoted\".exe",
      "a;b && c | d > e",
      "$(touch pwned) `id` $HOME *.exe",
      "percent %20 %s.exe",
      "\xE8\x89\xB2 tool.exe",
      "-n --help",
  };
  for (const char* name : names) {
    SCOPED_TRACE(name);
    const std::string request = MailRequest("maker@example.org", name);
    const std::vector<std::string> lines = opener.Run([&] { shell.Open(request); });
    ASSERT_EQ(lines.size(), 2u);  // the folder and exactly one argument
    EXPECT_EQ(lines[1], request);
  }
  EXPECT_FALSE(QFile::exists(QDir::current().filePath("pwned")));
}

TEST(XdgShellTest, FolderOpensFromThatFolderAndAddressesUnchanged) {
  FakeOpener opener;
  XdgShell shell;
  QTemporaryDir root;
  const QString folder = root.filePath("my.tools v2 [x]");
  ASSERT_TRUE(QDir().mkpath(folder));
  const std::string target = folder.toStdString() + "/";
  auto lines = opener.Run([&] { shell.Open(target); });
  EXPECT_EQ(lines, (std::vector<std::string>{folder.toStdString(), target}));

  // No folder to start in: the opener starts where the program runs.
  for (const std::string& address :
       {std::string("https://picker.github.io/a b?c=d&e"), std::string("/no/such/folder/")}) {
    SCOPED_TRACE(address);
    lines = opener.Run([&] { shell.Open(address); });
    EXPECT_EQ(lines, (std::vector<std::string>{QDir::currentPath().toStdString(), address}));
  }
}

// The opener may take as long as it likes (a browser that starts up, a mail program that
// asks something first): Open hands the request over and returns, and a missing opener
// is not an error of the program's.
TEST(XdgShellTest, OpenWaitsNeitherForTheOpenerNorOnAMissingOne) {
  QTemporaryDir bin, records;
  const ScopedEnv path("PATH", (bin.path() + ":" + qgetenv("PATH")).toLocal8Bit());
  const QString pidFile = records.filePath("pid");
  const ScopedEnv pidEnv("PICKER_TEST_OPENER_PID", pidFile.toLocal8Bit());
  QFile script(bin.filePath("xdg-open"));
  ASSERT_TRUE(script.open(QIODevice::WriteOnly));
  script.write(
      "#!/bin/sh\n"
      "echo $$ > \"$PICKER_TEST_OPENER_PID.part\" && mv \"$PICKER_TEST_OPENER_PID.part\" "
      "\"$PICKER_TEST_OPENER_PID\"\n"
      "exec sleep 30\n");
  script.close();
  script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

  XdgShell shell;
  QElapsedTimer timer;
  timer.start();
  shell.Open("https://picker.github.io/");
  // A generous bound, far below the opener's 30 s: a blocking start would wait them out.
  EXPECT_LT(timer.elapsed(), 5000);
  // The opener did start, and is still running; it is ended here.
  ASSERT_TRUE(QTest::qWaitFor([&] { return QFile::exists(pidFile); }, kBound));
  QFile pid(pidFile);
  ASSERT_TRUE(pid.open(QIODevice::ReadOnly));
  const pid_t opener = pid.readAll().trimmed().toInt();
  ASSERT_GT(opener, 0);
  EXPECT_EQ(kill(opener, SIGTERM), 0);

  XdgShell named("picker-test-no-such-opener");
  timer.restart();
  EXPECT_NO_THROW(named.Open("/"));
  EXPECT_LT(timer.elapsed(), 5000);
}

// What a file manager built on Qt reads from the URI (the encodings: tests/unit).
TEST(FileUriTest, AnIndependentReaderGetsThePathBack) {
  for (const char* path : {"/opt/my tools/picker", "/x#y?z%w;a&b=c+d", "/\xC3\xA9t\xC3\xA9"}) {
    EXPECT_EQ(QUrl(Q(FileUri(path))).toLocalFile().toStdString(), path);
  }
}

// org.freedesktop.FileManager1 on its own connection to the session bus.
class FakeFileManager : public QObject {
  Q_OBJECT
  Q_CLASSINFO("D-Bus Interface", "org.freedesktop.FileManager1")

 public:
  FakeFileManager()
      : bus_(QDBusConnection::connectToBus(QDBusConnection::SessionBus, "fake-file-manager")) {}
  ~FakeFileManager() override {
    bus_.unregisterService("org.freedesktop.FileManager1");
    bus_.unregisterObject("/org/freedesktop/FileManager1");
    QDBusConnection::disconnectFromBus("fake-file-manager");
  }
  bool Start() {
    return bus_.isConnected() &&
           bus_.registerObject("/org/freedesktop/FileManager1", this,
                               QDBusConnection::ExportAllSlots) &&
           bus_.registerService("org.freedesktop.FileManager1");
  }
  struct Call {
    QStringList uris;
    QString startupId;
  };
  std::vector<Call> calls;

 public slots:
  void ShowItemProperties(const QStringList& uris, const QString& startupId) {
    calls.push_back({uris, startupId});
  }

 private:
  QDBusConnection bus_;
};

TEST(XdgShellTest, PropertiesRequestReachesTheFileManager) {
  ASSERT_TRUE(QDBusConnection::sessionBus().isConnected()) << "run under dbus-run-session";
  FakeFileManager fileManager;
  ASSERT_TRUE(fileManager.Start());
  XdgShell shell;
  const std::string program = "/opt/my tools/pick#er [1].exe";
  shell.ShowFileProperties(program);
  ASSERT_TRUE(QTest::qWaitFor([&] { return !fileManager.calls.empty(); }, kBound));
  ASSERT_EQ(fileManager.calls.size(), 1u);
  EXPECT_EQ(fileManager.calls[0].uris,
            QStringList{QStringLiteral("file:///opt/my%20tools/pick%23er%20%5B1%5D.exe")});
  EXPECT_EQ(fileManager.calls[0].startupId, QString());
}

TEST(XdgShellTest, NoFileManagerIsSilent) {
  ASSERT_TRUE(QDBusConnection::sessionBus().isConnected()) << "run under dbus-run-session";
  XdgShell shell;
  shell.ShowFileProperties("/usr/bin/picker");  // answered by an error, unseen
  // Nothing is left waiting either: a file manager that starts afterwards sees only what
  // is asked of it then.
  FakeFileManager fileManager;
  ASSERT_TRUE(fileManager.Start());
  shell.ShowFileProperties("/usr/bin/other");
  ASSERT_TRUE(QTest::qWaitFor([&] { return !fileManager.calls.empty(); }, kBound));
  QCoreApplication::processEvents();
  ASSERT_EQ(fileManager.calls.size(), 1u);
  EXPECT_EQ(fileManager.calls[0].uris, QStringList{QStringLiteral("file:///usr/bin/other")});
}

TEST(XdgShellTest, NoSessionBusIsSilent) {
  ASSERT_TRUE(QDBusConnection::sessionBus().isConnected()) << "run under dbus-run-session";
  // A session bus that the environment does not name is not the program's to use (nor to
  // start): the request goes nowhere, though this process holds a connection already.
  FakeFileManager fileManager;
  ASSERT_TRUE(fileManager.Start());
  XdgShell shell;
  {
    const ScopedEnv address("DBUS_SESSION_BUS_ADDRESS", "");
    const ScopedEnv runtime("XDG_RUNTIME_DIR", "/nonexistent-runtime-dir");
    shell.ShowFileProperties("/usr/bin/picker");
  }
  // With the bus named again, a request arrives; one sent before it would have arrived
  // first (the bus keeps one sender's messages in order).
  shell.ShowFileProperties("/usr/bin/other");
  ASSERT_TRUE(QTest::qWaitFor([&] { return !fileManager.calls.empty(); }, kBound));
  QCoreApplication::processEvents();
  ASSERT_EQ(fileManager.calls.size(), 1u);
  EXPECT_EQ(fileManager.calls[0].uris, QStringList{QStringLiteral("file:///usr/bin/other")});
}

TEST(XdgShellTest, DesktopFolderFollowsTheUsersDirectories) {
  QTemporaryDir home, config;
  const ScopedEnv homeEnv("HOME", home.path().toLocal8Bit());
  const ScopedEnv configEnv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
  XdgShell shell;

  // No user-dirs.dirs: ~/Desktop, once it exists.
  EXPECT_EQ(shell.DesktopFolder(), "");
  ASSERT_TRUE(QDir(home.path()).mkdir("Desktop"));
  EXPECT_EQ(shell.DesktopFolder(), home.filePath("Desktop").toStdString());

  // A renamed desktop, as xdg-user-dirs records it.
  QFile dirs(config.filePath("user-dirs.dirs"));
  ASSERT_TRUE(dirs.open(QIODevice::WriteOnly));
  dirs.write("# written by xdg-user-dirs-update\nXDG_DESKTOP_DIR=\"$HOME/Schreib tisch\"\n");
  dirs.close();
  EXPECT_EQ(shell.DesktopFolder(), "");  // named but missing: cannot be located
  ASSERT_TRUE(QDir(home.path()).mkdir("Schreib tisch"));
  EXPECT_EQ(shell.DesktopFolder(), home.filePath("Schreib tisch").toStdString());
}

}  // namespace
}  // namespace picker

#include "xdgshell_test.moc"
