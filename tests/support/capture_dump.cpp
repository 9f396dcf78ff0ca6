// Captures every output once through the running platform's screen reader, as a pick over
// a frozen screen does, and writes each output's picture as a binary PPM file into the
// folder named by the one argument. Prints one line per output: its screen's name, the
// screen's geometry (x y width height), the picture's size and the file; or "failed:"
// and the reason (status 1). For the end-to-end tests of the capture sources.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QScreen>
#include <cstdio>

#include "platform/desktopservices.h"

namespace {

bool WritePpm(const QImage& picture, const QString& path) {
  const QImage rgb = picture.convertToFormat(QImage::Format_RGB888);
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly)) return false;
  file.write(QStringLiteral("P6\n%1 %2\n255\n").arg(rgb.width()).arg(rgb.height()).toLatin1());
  for (int y = 0; y < rgb.height(); ++y) {
    file.write(reinterpret_cast<const char*>(rgb.constScanLine(y)), rgb.width() * 3);
  }
  return file.error() == QFileDevice::NoError;
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  if (argc != 2) {
    std::fprintf(stderr, "usage: capture_dump FOLDER\n");
    return 2;
  }
  const QDir folder(QString::fromLocal8Bit(argv[1]));
  picker::DesktopServices desktop;
  picker::ScreenReader& screen = desktop.Get().screen;
  if (!screen.CapturesScreen()) {
    picker::ScreenCapture none;
    screen.CaptureScreen([&none](picker::ScreenCapture capture) { none = std::move(capture); });
    std::printf("failed: %s\n", none.failure.c_str());
    return 1;
  }
  bool finished = false;
  picker::ScreenCapture got;
  screen.CaptureScreen([&](picker::ScreenCapture capture) {
    got = std::move(capture);
    finished = true;
  });
  while (!finished) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
  if (!got.failure.empty()) {
    std::printf("failed: %s\n", got.failure.c_str());
    return 1;
  }
  int index = 0;
  for (const picker::CapturedOutput& output : got.outputs) {
    const QString path = folder.filePath(QStringLiteral("output-%1.ppm").arg(index++));
    if (!WritePpm(output.pixels, path)) {
      std::printf("failed: cannot write %s\n", qPrintable(path));
      return 1;
    }
    std::printf("%s %d %d %d %d %d %d %s\n", qPrintable(output.screenName), output.geometry.x(),
                output.geometry.y(), output.geometry.width(), output.geometry.height(),
                output.pixels.width(), output.pixels.height(), qPrintable(path));
  }
  return 0;
}
