// One whole drag move in the hue-saturation field, as the main window handles it: the
// marker positions, both boxes repainted synchronously through their paint handlers into
// the window's backing store, and UpdateFromMarkers rewriting the fields and the swatch.
// The first uses of what the window makes only when it is first needed, each on a newly
// shown compact window: the first PALLET switch (the field and the bar images are made at
// their first paint), the first pick with the swatch, and the first opening of the About
// window. Runs on Qt's offscreen platform, so no display is needed.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QTimer>
#include <memory>

#include "about/infoform.h"
#include "checks.h"
#include "picker/mainform.h"
#include "picker/widgets/colorpanel.h"
#include "picker/widgets/labelededit.h"
#include "picker/widgets/paintbox.h"
#include "support/fake_services.h"

namespace {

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
    bool fieldPainted = false, barPainted = false;
    QObject::connect(form.pbHS, &picker::PaintBox::paint, form.pbHS, [&] { fieldPainted = true; });
    QObject::connect(form.pbV, &picker::PaintBox::paint, form.pbV, [&] { barPainted = true; });
    state.ResumeTiming();
    form.CboxShowPallet->setChecked(true);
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
    shown.fakes.screen.pixel = picker::TColor(0x336699);
    state.ResumeTiming();
    form.PnlColorMouseDown(form.PnlColor, Qt::LeftButton, Qt::NoModifier, 5, 5);
    form.PnlColorMouseUp(form.PnlColor, Qt::LeftButton, Qt::NoModifier, 5, 5);
    QApplication::processEvents();
    state.PauseTiming();
    if (form.leWord->Text() != std::to_string(0x336699)) {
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
  form.CboxShowPallet->setChecked(true);  // the field and the bar are shown
  form.show();
  QApplication::processEvents();

  // Count the paints, to be sure every move really draws both boxes.
  int fieldPaints = 0, barPaints = 0;
  QObject::connect(form.pbHS, &picker::PaintBox::paint, form.pbHS, [&] { ++fieldPaints; });
  QObject::connect(form.pbV, &picker::PaintBox::paint, form.pbV, [&] { ++barPaints; });

  form.pbHSMouseDown(form.pbHS, Qt::LeftButton, Qt::NoModifier, 0, 0);
  fieldPaints = barPaints = 0;
  int i = 0;
  for (auto _ : state) {
    ++i;
    // A diagonal walk through the whole field, as a hand on a 1000 Hz mouse would go.
    form.pbHSMouseMove(form.pbHS, Qt::NoModifier, (i * 3) % picker::kFieldWidth,
                       (i * 7) % picker::kFieldHeight);
  }
  form.pbHSMouseUp(form.pbHS, Qt::LeftButton, Qt::NoModifier, 0, 0);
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
