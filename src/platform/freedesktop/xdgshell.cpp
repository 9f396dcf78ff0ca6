#include "platform/freedesktop/xdgshell.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>

#include "base/paths.h"
#include "platform/core/fileuri.h"

namespace picker {

namespace {

QString Local(const std::string& bytes) {
  return QFile::decodeName(QByteArray::fromStdString(bytes));
}

// Without an address (and no bus socket in the runtime folder) libdbus would launch a
// bus of its own that outlives the program; a program with no session bus simply has no
// file manager to ask.
bool SessionBusConfigured() {
  if (!qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS")) return true;
  const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
  return !runtime.isEmpty() && QFileInfo::exists(runtime + QStringLiteral("/bus"));
}

}  // namespace

void XdgShell::Open(const std::string& target) {
  try {
    const QString folder = Local(ExtractFilePath(target));
    const QString workingDirectory =
        QDir::isAbsolutePath(folder) && QFileInfo(folder).isDir() ? folder : QString();
    // An argument list: the target reaches the opener as one argument, unchanged.
    QProcess::startDetached(Local(opener_), {Local(target)}, workingDirectory);
  } catch (...) {
    // Opening is a request to the desktop; its failures are not the program's to report.
  }
}

void XdgShell::ShowFileProperties(const std::string& path) {
  if (path.empty() || path.front() != kPathDelim || !SessionBusConfigured()) return;
  QDBusConnection bus = QDBusConnection::sessionBus();
  if (!bus.isConnected()) return;
  QDBusMessage call = QDBusMessage::createMethodCall(
      QStringLiteral("org.freedesktop.FileManager1"),
      QStringLiteral("/org/freedesktop/FileManager1"),
      QStringLiteral("org.freedesktop.FileManager1"), QStringLiteral("ShowItemProperties"));
  call << QStringList{QString::fromStdString(FileUri(path))} << QString();
  // Fire and forget: an error answer (no file manager) is discarded unseen.
  bus.send(call);
}

std::string XdgShell::DesktopFolder() {
  const QString folder = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
  if (folder.isEmpty() || !QFileInfo(folder).isDir()) return {};
  return QFile::encodeName(folder).toStdString();
}

}  // namespace picker
