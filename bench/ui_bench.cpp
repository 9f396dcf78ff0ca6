// One whole drag move in the hue-saturation field, as the main window handles it: the
// marker positions, both boxes repainted synchronously through their paint handlers into
// the window's backing store, and UpdateFromMarkers rewriting the fields and the swatch.
// Runs on Qt's offscreen platform, so no display is needed.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCheckBox>

#include "checks.h"
#include "picker/mainform.h"
#include "picker/widgets/paintbox.h"
#include "support/fake_services.h"

namespace {

void DragMoveBench(benchmark::State& state) {
  picker::testing::FakeServices fakes;
  picker::TMainForm form(fakes.services);
  form.CboxShowPallet->setChecked(true);  // the field and the bar are shown
  form.show();
  QApplication::processEvents();

  // Count the paints, to be sure every move really draws both boxes.
  int fieldPaints = 0, barPaints = 0;
  form.pbHS->SetOnPaint([&](picker::PaintBox* s, QPainter& c) {
    ++fieldPaints;
    form.pbHSPaint(s, c);
  });
  form.pbV->SetOnPaint([&](picker::PaintBox* s, QPainter& c) {
    ++barPaints;
    form.pbVPaint(s, c);
  });

  form.State().FDragging = true;
  int i = 0;
  for (auto _ : state) {
    ++i;
    // A diagonal walk through the whole field, as a hand on a 1000 Hz mouse would go.
    form.pbHSMouseMove(form.pbHS, Qt::NoModifier, (i * 3) % picker::kFieldWidth,
                       (i * 7) % picker::kFieldHeight);
  }
  form.State().FDragging = false;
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
