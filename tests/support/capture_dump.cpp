// Captures every output once through the running platform's screen reader, as a pick over
// a frozen screen does, and writes each output's picture as a binary PPM file into the
// folder named by the last argument. Prints one line per output: its screen's name, the
// screen's geometry (x y width height), the picture's size and the file, then "done" and
// the milliseconds the capture took (from the call to its answer, files not included);
// or "failed:" and the reason.
//
// With --pattern it first covers every screen with a window showing the test pattern in
// device pixels (a one-pixel checkerboard beside a gradient, tiled from each screen's
// corner), prints "shown", and captures once for every line read from standard input, so
// that a test can capture until the desktop shows the pattern. With --pattern-window
// WIDTHxHEIGHT it only shows the pattern in an ordinary window of that size, titled
// "pattern", until standard input ends. For the end-to-end tests of the capture sources
// (tests/e2e/capture_test.py) and of the pick over a frozen screen.
#include <unistd.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPainter>
#include <QScreen>
#include <QSocketNotifier>
#include <QWidget>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "platform/desktopservices.h"

namespace {

constexpr int kTile = 64;

QRgb PatternPixel(int x, int y) {
  x %= kTile;
  y %= kTile;
  if (x < kTile / 2) return (x + y) % 2 == 0 ? qRgb(0x12, 0x34, 0x56) : qRgb(0xED, 0xCB, 0xA9);
  return qRgb((x - kTile / 2) * 8, y * 4, 0x80);
}

// A frameless full-screen window that shows the pattern one square per device pixel; or,
// with `size`, an ordinary window of that size where the desktop places it.
class PatternWindow : public QWidget {
 public:
  explicit PatternWindow(QScreen* screen, QSize size = {}) {
    setWindowTitle(QStringLiteral("pattern"));
    if (size.isValid()) {
      setFixedSize(size);
      show();
      return;
    }
    setWindowFlags(Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setCursor(Qt::BlankCursor);
    // Before showFullScreen: without it Qt puts every such window on the first screen.
    setGeometry(screen->geometry());
    showFullScreen();
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    const qreal ratio = devicePixelRatioF();
    QImage image(qRound(width() * ratio), qRound(height() * ratio), QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y) {
      auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
      for (int x = 0; x < image.width(); ++x) line[x] = PatternPixel(x, y);
    }
    image.setDevicePixelRatio(ratio);
    QPainter(this).drawImage(0, 0, image);
  }
};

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

// Captures once and prints what it got; false when the capture failed.
bool CaptureAndPrint(picker::ScreenReader& screen, const QDir& folder) {
  if (!screen.CapturesScreen()) {
    picker::ScreenCapture none;
    screen.CaptureScreen([&none](picker::ScreenCapture capture) { none = std::move(capture); });
    std::printf("failed: %s\n", none.failure.c_str());
    return false;
  }
  bool finished = false;
  picker::ScreenCapture got;
  const auto start = std::chrono::steady_clock::now();
  std::chrono::steady_clock::time_point end;
  screen.CaptureScreen([&](picker::ScreenCapture capture) {
    end = std::chrono::steady_clock::now();
    got = std::move(capture);
    finished = true;
  });
  while (!finished) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
  if (!got.failure.empty()) {
    std::printf("failed: %s\n", got.failure.c_str());
    return false;
  }
  int index = 0;
  for (const picker::CapturedOutput& output : got.outputs) {
    const QString path = folder.filePath(QStringLiteral("output-%1.ppm").arg(index++));
    if (!WritePpm(output.pixels, path)) {
      std::printf("failed: cannot write %s\n", qPrintable(path));
      return false;
    }
    std::printf("%s %d %d %d %d %d %d %s\n", qPrintable(output.screenName), output.geometry.x(),
                output.geometry.y(), output.geometry.width(), output.geometry.height(),
                output.pixels.width(), output.pixels.height(), qPrintable(path));
  }
  std::printf("done %.3f\n", std::chrono::duration<double, std::milli>(end - start).count());
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  const bool pattern = argc == 3 && std::strcmp(argv[1], "--pattern") == 0;
  if (argc == 3 && std::strcmp(argv[1], "--pattern-window") == 0) {
    // Only the pattern in an ordinary window of WIDTHxHEIGHT, until standard input ends.
    int width = 0, height = 0;
    if (std::sscanf(argv[2], "%dx%d", &width, &height) != 2 || width <= 0 || height <= 0 ||
        width > 4096 || height > 4096) {
      std::fprintf(stderr, "capture_dump: not a size: %s\n", argv[2]);
      return 2;
    }
    PatternWindow window(QGuiApplication::primaryScreen(), QSize(width, height));
    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, [] { QCoreApplication::quit(); });
    return app.exec();
  }
  if (argc != 2 && !pattern) {
    std::fprintf(stderr,
                 "usage: capture_dump [--pattern] FOLDER\n"
                 "       capture_dump --pattern-window WIDTHxHEIGHT\n");
    return 2;
  }
  const QDir folder(QString::fromLocal8Bit(argv[argc - 1]));
  picker::DesktopServices desktop;
  picker::ScreenReader& screen = desktop.Get().screen;
  if (!pattern) return CaptureAndPrint(screen, folder) ? 0 : 1;

  std::vector<std::unique_ptr<PatternWindow>> windows;
  for (QScreen* each : QGuiApplication::screens()) {
    windows.push_back(std::make_unique<PatternWindow>(each));
  }
  std::printf("shown\n");
  std::fflush(stdout);
  QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
  QObject::connect(&input, &QSocketNotifier::activated, [&] {
    char line[256];
    if (!std::fgets(line, sizeof line, stdin)) return QCoreApplication::quit();
    CaptureAndPrint(screen, folder);
    std::fflush(stdout);
  });
  return app.exec();
}
