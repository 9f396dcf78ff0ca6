// One whole drag move in the hue-saturation field, from the mouse event on, as the main
// window handles it: the marker positions, both boxes repainted synchronously through their
// paint handlers into the window's backing store, and UpdateFromMarkers rewriting the
// fields and the swatch.
// The first uses of what the window makes only when it is first needed, each on a newly
// shown compact window: the first PALLET switch (the field and the bar images are made at
// their first paint), the first pick with the swatch, and the first opening of the About
// window. Runs on Qt's offscreen platform, so no display is needed.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QTimer>
#include <memory>

#include "about/infoform.h"
#include "checks.h"
#include "picker/core/huesat.h"
#include "picker/mainform.h"
#include "picker/widgets/colourswatch.h"
#include "picker/widgets/labelededit.h"
#include "picker/widgets/paintbox.h"
#include "support/fake_services.h"

namespace {

// The control of type T named `name` in the window; null when there is none.
template <typename T>
T* Named(const picker::TMainForm& form, const char* name) {
  return form.findChild<T*>(QString::fromLatin1(name));
}

// A mouse event as the toolkit hands it to `widget`: `button` changed, `held` after it.
void SendMouse(QWidget* widget, QEvent::Type type, QPoint at, Qt::MouseButton button,
               Qt::MouseButtons held) {
  QMouseEvent event(type, QPointF(at), widget->mapToGlobal(QPointF(at)), button, held,
                    Qt::NoModifier);
  QApplication::sendEvent(widget, &event);
}

// A compact main window as it is after its first map.
struct ShownForm {
  picker::testing::FakeServices fakes;
  std::unique_ptr<picker::TMainForm> form;
  ShownForm() {
    form = std::make_unique<picker::TMainForm>(fakes.services);
    form->show();
    QApplication::processEvents();
  }
};

// Switching the palette on, up to the first paint of the field and the bar.
void FirstPalletSwitchBench(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    ShownForm shown;
    picker::TMainForm& form = *shown.form;
    auto* field = Named<picker::PaintBox>(form, "pbHS");
    auto* bar = Named<picker::PaintBox>(form, "pbV");
    auto* pallet = Named<QCheckBox>(form, "CboxShowPallet");
    if (!field || !bar || !pallet) {
      picker::bench::FailCheck(state, "no field, bar or PALLET box in the window");
      return;
    }
    bool fieldPainted = false, barPainted = false;
    QObject::connect(field, &picker::PaintBox::paint, field, [&] { fieldPainted = true; });
    QObject::connect(bar, &picker::PaintBox::paint, bar, [&] { barPainted = true; });
    state.ResumeTiming();
    pallet->setChecked(true);
    QElapsedTimer bound;
    bound.start();
    while ((!fieldPainted || !barPainted) && bound.elapsed() < 5000) {
      QApplication::processEvents();
    }
    state.PauseTiming();
    if (!fieldPainted || !barPainted) {
      picker::bench::FailCheck(state, "the field and the bar were not painted");
    }
    shown.form.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(FirstPalletSwitchBench)
    ->Name("FirstPalletSwitch")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

// A press and release of the left button on the swatch: the cross-hair cursor, the
// screen read and the window brought to the colour read.
void FirstPickBench(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    ShownForm shown;
    picker::TMainForm& form = *shown.form;
    auto* swatch = Named<picker::ColourSwatch>(form, "PnlColor");
    auto* word = Named<picker::LabeledEdit>(form, "leWord");
    if (!swatch || !word) {
      picker::bench::FailCheck(state, "no swatch or WORD field in the window");
      return;
    }
    shown.fakes.screen.pixel = picker::TColor(0x336699);
    state.ResumeTiming();
    SendMouse(swatch, QEvent::MouseButtonPress, {5, 5}, Qt::LeftButton, Qt::LeftButton);
    SendMouse(swatch, QEvent::MouseButtonRelease, {5, 5}, Qt::LeftButton, Qt::NoButton);
    QApplication::processEvents();
    state.PauseTiming();
    if (word->Text() != std::to_string(0x336699)) {
      picker::bench::FailCheck(state, "the pick did not take the colour read");
    }
    shown.form.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(FirstPickBench)->Name("FirstPick")->Unit(benchmark::kMillisecond)->Iterations(3);

// The About window from the click on the link to its first paint (closed at once then).
void FirstAboutBench(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    ShownForm shown;
    bool shownAbout = false;
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [&] {
      QWidget* about = QApplication::activeModalWidget();
      if (!about || !about->isVisible()) return;
      about->repaint();
      shownAbout = true;
      about->close();
    });
    closer.start(0);
    state.ResumeTiming();
    picker::ShowInfoForm(shown.fakes.services, shown.form.get());
    state.PauseTiming();
    closer.stop();
    if (!shownAbout) picker::bench::FailCheck(state, "the About window was not shown");
    shown.form.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(FirstAboutBench)->Name("FirstAbout")->Unit(benchmark::kMillisecond)->Iterations(3);

void DragMoveBench(benchmark::State& state) {
  picker::testing::FakeServices fakes;
  picker::TMainForm form(fakes.services);
  auto* field = Named<picker::PaintBox>(form, "pbHS");
  auto* bar = Named<picker::PaintBox>(form, "pbV");
  auto* pallet = Named<QCheckBox>(form, "CboxShowPallet");
  if (!field || !bar || !pallet) {
    picker::bench::FailCheck(state, "no field, bar or PALLET box in the window");
    return;
  }
  pallet->setChecked(true);  // the field and the bar are shown
  form.show();
  QApplication::processEvents();

  // Count the paints, to be sure every move really draws both boxes.
  int fieldPaints = 0, barPaints = 0;
  QObject::connect(field, &picker::PaintBox::paint, field, [&] { ++fieldPaints; });
  QObject::connect(bar, &picker::PaintBox::paint, bar, [&] { ++barPaints; });

  fieldPaints = barPaints = 0;
  int i = 0;
  for (auto _ : state) {
    ++i;
    // A diagonal walk through the whole field. Each step is a press and release there:
    // a drag's moves within one frame are drawn together, while a press after a rest and
    // a release are drawn at once, so each step draws one whole move and paints it.
    const QPoint at((i * 3) % picker::kFieldWidth, (i * 7) % picker::kFieldHeight);
    SendMouse(field, QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
    SendMouse(field, QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
    QApplication::processEvents();
  }
  if (fieldPaints < i || barPaints < i)
    picker::bench::FailCheck(state, "a move did not repaint both boxes");
}
BENCHMARK(DragMoveBench)->Name("DragMove")->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  return picker::bench::RunBenchmarks(argc, argv);
}
