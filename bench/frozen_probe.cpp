// How long a pick over a frozen screen takes to show its pictures: the program's own
// frozen pick (FrozenPick) over the running platform's screen reader, as the press on the
// swatch starts it. For every line read from standard input it starts a pick, and prints
// one line once the picture of every output has been drawn and handed to the display:
//   shown CAPTURE_MS SHOW_MS TOTAL_MS OUTPUTS
// CAPTURE_MS from the start to the capture's answer, SHOW_MS from the answer to the last
// output's first frame handed over (its paint done and flushed), TOTAL_MS the two; or
// "failed: " and the reason. The pick is then cancelled and its pictures closed. Prints
// "ready" first. For bench/frozen_bench.py.
#include <unistd.h>

#include <QApplication>
#include <QSocketNotifier>
#include <QTimer>
#include <QWidget>
#include <chrono>
#include <cstdio>
#include <set>
#include <string>

#include "picker/frozenpick.h"
#include "platform/desktopservices.h"
#include "widgets/announcer.h"

namespace {

using Clock = std::chrono::steady_clock;

double Ms(Clock::time_point from, Clock::time_point to) {
  return std::chrono::duration<double, std::milli>(to - from).count();
}

// The platform's reader, noting when the capture answers.
class TimedReader : public picker::ScreenReader {
 public:
  explicit TimedReader(picker::ScreenReader& real) : real_(real) {}
  QPoint CursorPos() override { return real_.CursorPos(); }
  picker::ScreenPixel PixelAt(QPoint point) override { return real_.PixelAt(point); }
  bool CapturesScreen() override { return real_.CapturesScreen(); }
  void CaptureScreen(Captured done) override {
    real_.CaptureScreen([this, done = std::move(done)](picker::ScreenCapture capture) {
      answered = Clock::now();
      outputs = static_cast<int>(capture.outputs.size());
      failure = capture.failure;
      done(std::move(capture));
    });
  }

  Clock::time_point answered;
  int outputs = 0;
  std::string failure;

 private:
  picker::ScreenReader& real_;
};

// Notes each picture's first paint; a paint's flush to the display follows it in the same
// turn of the event loop, so a zero timer set in the paint fires once the frame is handed
// over.
class FirstFrames : public QObject {
 public:
  std::set<QObject*> painted;
  Clock::time_point last;
  std::function<void()> onFrame;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint && watched->objectName() == QLatin1String("FrozenScreen") &&
        painted.insert(watched).second) {
      QTimer::singleShot(0, this, [this] {
        last = Clock::now();
        if (onFrame) onFrame();
      });
    }
    return false;
  }
};

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  picker::DesktopServices desktop;
  TimedReader reader(desktop.Get().screen);
  QWidget owner;
  picker::Announcer announcer(&owner);
  picker::FrozenPick frozen(reader, announcer, nullptr);
  FirstFrames frames;
  app.installEventFilter(&frames);

  Clock::time_point started;
  bool running = false;
  frames.onFrame = [&] {
    if (!running || static_cast<int>(frames.painted.size()) < reader.outputs) return;
    running = false;
    std::printf("shown %.3f %.3f %.3f %d\n", Ms(started, reader.answered),
                Ms(reader.answered, frames.last), Ms(started, frames.last), reader.outputs);
    std::fflush(stdout);
    frozen.Cancel();
  };
  auto start = [&] {
    frames.painted.clear();
    running = true;
    picker::FrozenPick::Outcome outcome;
    outcome.unavailable = [&](const std::string& reason) {
      running = false;
      std::printf("failed: %s\n", reason.c_str());
      std::fflush(stdout);
    };
    started = Clock::now();
    frozen.Begin(picker::FrozenPick::Start::kDrag, std::move(outcome));
  };

  std::printf("ready\n");
  std::fflush(stdout);
  QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
  QObject::connect(&input, &QSocketNotifier::activated, [&] {
    char line[256];
    if (!std::fgets(line, sizeof line, stdin)) return QCoreApplication::quit();
    if (!running && !frozen.Active()) start();
  });
  return app.exec();
}
