#include "platform/wayland/kwinscreenshotsource.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QDBusPendingReply>
#include <QDBusUnixFileDescriptor>
#include <QGuiApplication>
#include <QScreen>
#include <QVariantMap>
#include <cerrno>

#include "platform/wayland/waylandoutputs.h"

namespace picker {

namespace {

using Clock = std::chrono::steady_clock;

const QString kService = QStringLiteral("org.kde.KWin.ScreenShot2");
const QString kPath = QStringLiteral("/org/kde/KWin/ScreenShot2");
const QString kInterface = QStringLiteral("org.kde.KWin.ScreenShot2");

const char* const kRefusedText =
    "KWin lets only an installed program listed in its desktop file capture the screen.";

// Both ends of a pipe, closed by scope.
struct Pipe {
  int read = -1, write = -1;
  Pipe() {
    int ends[2];
    if (pipe2(ends, O_CLOEXEC) == 0) {
      read = ends[0];
      write = ends[1];
    }
  }
  ~Pipe() {
    CloseWrite();
    if (read >= 0) close(read);
  }
  void CloseWrite() {
    if (write >= 0) close(write);
    write = -1;
  }
};

// Reads `size` bytes from `fd` into `data`; false when `deadline` passed or the writer
// stopped short.
bool ReadExactly(int fd, qsizetype size, Clock::time_point deadline, QByteArray& data) {
  data.resize(size);
  qsizetype have = 0;
  while (have < size) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    if (left.count() <= 0) return false;
    pollfd ready{fd, POLLIN, 0};
    const int polled = poll(&ready, 1, static_cast<int>(left.count()));
    if (polled < 0 && errno == EINTR) continue;
    if (polled <= 0) return false;
    const ssize_t got = ::read(fd, data.data() + have, static_cast<std::size_t>(size - have));
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return false;
    have += got;
  }
  return true;
}

// Sends `call` with the write end of a pipe appended and makes the picture of what KWin
// writes into it; the reason when there is none. KWin answers first, with the picture's
// size and format, then writes the pixels (the pending call keeps a copy of our end open,
// so the size, not the end of the pipe, says when the picture is whole).
std::string Shoot(QDBusMessage call, Clock::time_point deadline, QImage& picture) {
  Pipe pipe;
  if (pipe.read < 0) return "No pipe could be made to receive the screen's picture.";
  call << QVariantMap{{"native-resolution", true}, {"include-cursor", false}}
       << QVariant::fromValue(QDBusUnixFileDescriptor(pipe.write));
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
  QDBusPendingCall pending =
      QDBusConnection::sessionBus().asyncCall(call, static_cast<int>(left.count()));
  pipe.CloseWrite();
  pending.waitForFinished();
  const QDBusMessage reply = pending.reply();
  if (reply.type() == QDBusMessage::ErrorMessage) {
    return reply.errorName().contains("NoAuthorized") ? kRefusedText
                                                      : "KWin did not capture the screen.";
  }
  if (reply.arguments().isEmpty()) return "KWin did not capture the screen.";
  const QVariantMap results = qdbus_cast<QVariantMap>(reply.arguments().first());
  const int width = results.value("width").toInt();
  const int height = results.value("height").toInt();
  const qsizetype stride = results.value("stride").toLongLong();
  const auto format = static_cast<QImage::Format>(results.value("format").toInt());
  const char* const unreadable = "KWin captured the screen in a form this program does not read.";
  if (results.value("type").toString() != "raw" || width <= 0 || height <= 0 || stride <= 0 ||
      stride > (qsizetype{1} << 20) || height > (1 << 16) || format <= QImage::Format_Invalid ||
      format >= QImage::NImageFormats) {
    return unreadable;
  }
  QByteArray data;
  if (!ReadExactly(pipe.read, stride * height, deadline, data)) {
    return "KWin did not capture the screen.";
  }
  const QImage view(reinterpret_cast<const uchar*>(data.constData()), width, height, stride,
                    format);
  if (view.isNull() || view.bytesPerLine() > stride) return unreadable;
  picture = view.convertToFormat(QImage::Format_RGB32);  // a deep copy, opaque
  return {};
}

}  // namespace

std::string KWinScreenShotSource::Unavailable() {
  QDBusConnection bus = QDBusConnection::sessionBus();
  if (!bus.isConnected()) return "No session bus to ask KWin.";
  if (!bus.interface()->isServiceRegistered(kService)) {
    return "The desktop offers no KWin screen capture.";
  }
  QDBusMessage probe = QDBusMessage::createMethodCall(kService, kPath, kInterface, "CaptureArea");
  probe << 0 << 0 << 1u << 1u;
  QImage pixel;
  return Shoot(probe, Clock::now() + bound_, pixel);
}

void KWinScreenShotSource::Capture(ScreenReader::Captured done) {
  const Clock::time_point deadline = Clock::now() + bound_;
  // KWin names its outputs as its Wayland connection does; Qt's screens may carry other
  // names (through XWayland), so each output is matched by name, else by place.
  WaylandOutputs connection;
  ScreenCapture capture;
  capture.failure = connection.Connect(deadline);
  if (!capture.failure.empty()) return done(std::move(capture));
  done(CaptureEachOutput(
      connection,
      [&](const WaylandOutput& output, QImage& picture) {
        QDBusMessage call =
            QDBusMessage::createMethodCall(kService, kPath, kInterface, "CaptureScreen");
        call << QString::fromStdString(output.place.name);
        return Shoot(call, deadline, picture);
      },
      /*needsName=*/true));
}

}  // namespace picker
