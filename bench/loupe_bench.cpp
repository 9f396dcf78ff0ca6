// The loupe, under a real X server (run it under Xvfb: tests/support/with-x.sh): a pointer
// move with the loupe shown as the main window handles it (the swatch's move, the block
// of device pixels read from the root window, the image built and painted into the
// loupe's window and flushed to the server), and the first loupe of a run, from the Shift
// press during a drag to its first paint.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <memory>

#include "checks.h"
#include "picker/mainform.h"
#include "picker/screenpick.h"
#include "picker/widgets/colourswatch.h"
#include "picker/widgets/loupewindow.h"
#include "platform/desktopservices.h"
#include "support/fake_services.h"
#include "support/widget_probes.h"

namespace {

// Fake services but the real screen and pointer of the X server.
struct XForm {
  picker::testing::FakeServices fakes;
  picker::DesktopServices desktop{picker::PlatformFamily::kX11};
  picker::PickPointer& pointer = desktop.Get().pickPointer;
  picker::Services services{fakes.confiner, desktop.Get().screen, fakes.clipboard, fakes.shell,
                            fakes.taskbar,  fakes.frames,         pointer};
  std::unique_ptr<picker::TMainForm> form;
  picker::ColourSwatch* swatch = nullptr;
  picker::ScreenPick* pick = nullptr;
  XForm() {
    form = std::make_unique<picker::TMainForm>(services);
    swatch = form->findChild<picker::ColourSwatch*>("PnlColor");
    pick = form->findChild<picker::ScreenPick*>();
    form->show();
    QApplication::processEvents();
  }
  // The left button pressed or released on the swatch, as the toolkit hands it over.
  void Button(QEvent::Type type, Qt::KeyboardModifiers modifiers) {
    const Qt::MouseButtons held = type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton;
    QMouseEvent event(type, QPointF(5, 5), swatch->mapToGlobal(QPointF(5, 5)), Qt::LeftButton, held,
                      modifiers);
    QApplication::sendEvent(swatch, &event);
  }
  void MoveOnSwatch(QPoint to) {
    QMouseEvent move(QEvent::MouseMove, QPointF(to), QPointF(to), Qt::NoButton, Qt::LeftButton,
                     Qt::ShiftModifier);
    QApplication::sendEvent(swatch, &move);
  }
};

// Counts the paints of a widget.
class PaintCounter : public QObject {
 public:
  int count = 0;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) ++count;
    return false;
  }
};

void LoupeMoveBench(benchmark::State& state) {
  XForm x;
  if (!x.swatch || !x.pick) {
    picker::bench::FailCheck(state, "no swatch or screen pick in the window");
    return;
  }
  x.Button(QEvent::MouseButtonPress, Qt::ShiftModifier);
  QApplication::processEvents();
  QWidget* loupe = picker::testing::TopLevelNamed("Loupe");
  if (!loupe || !loupe->isVisible()) {
    picker::bench::FailCheck(state, "no loupe shown");
    return;
  }
  PaintCounter paints;
  loupe->installEventFilter(&paints);
  int i = 0;
  for (auto _ : state) {
    ++i;
    // Back and forth by one device pixel, as the arrow keys step.
    x.pointer.MoveBy(i % 2 ? 1 : -1, 0);
    x.MoveOnSwatch({5 + i % 2, 5});
    QApplication::processEvents();
    // Painted now rather than at the window's next frame, so every move is counted whole.
    loupe->repaint();
  }
  x.Button(QEvent::MouseButtonRelease, Qt::NoModifier);
  if (paints.count < i) picker::bench::FailCheck(state, "a move did not repaint the loupe");
}
BENCHMARK(LoupeMoveBench)->Name("LoupeMove")->Unit(benchmark::kMicrosecond);

void FirstLoupeBench(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    auto x = std::make_unique<XForm>();
    if (!x->swatch || !x->pick) {
      picker::bench::FailCheck(state, "no swatch or screen pick in the window");
      return;
    }
    x->Button(QEvent::MouseButtonPress, Qt::NoModifier);
    QApplication::processEvents();
    state.ResumeTiming();
    // Shift pressed during the drag, up to the loupe's first paint.
    x->MoveOnSwatch({6, 5});
    QElapsedTimer bound;
    bound.start();
    PaintCounter paints;
    bool watched = false;
    while (paints.count == 0 && bound.elapsed() < 5000) {
      if (QWidget* loupe = picker::testing::TopLevelNamed("Loupe"); !watched && loupe) {
        loupe->installEventFilter(&paints);
        watched = true;
      }
      QApplication::processEvents();
    }
    state.PauseTiming();
    if (paints.count == 0) picker::bench::FailCheck(state, "the loupe was not painted");
    x->Button(QEvent::MouseButtonRelease, Qt::NoModifier);
    x.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(FirstLoupeBench)->Name("FirstLoupe")->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  if (QGuiApplication::platformName() != "xcb") {
    std::fprintf(stderr, "loupe_bench reads an X server's screen: run it under Xvfb\n");
    return 1;
  }
  return picker::bench::RunBenchmarks(argc, argv);
}
